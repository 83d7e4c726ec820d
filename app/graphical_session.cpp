/*
 * Decides from the environment and arguments whether a window can be tried, then watches the
 * toolkit's attempt to connect. The guard's constructor routes Qt's messages into a shared list; a
 * fatal one ends the process with a single line, otherwise the destructor restores the earlier
 * handler and replays the list. That state is global to the file, so one guard may exist at a
 * time.
 */
#include "app/graphical_session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

#if defined(__unix__) && !defined(__APPLE__)
namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    // An empty variable counts as unset.
    return value != nullptr && *value != '\0';
}

} // namespace
#endif

bool HasGraphicalSession(int argc, char** argv)
{
#if defined(__unix__) && !defined(__APPLE__)
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM"))
        return true;
    // Looks for the option alone, not its value, and connects to nothing.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
#else
    (void)argc;
    (void)argv;
    return true;
#endif
}

void ReportNoGraphicalSession()
{
    // Instead of the toolkit's abort with several lines about platform plugins.
    std::fputs("rastrel: the window needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); "
               "without one, convert pictures with the converter: rastrel-cli --help\n",
               stderr);
}

namespace {

struct HeldMessage {
    QtMsgType type;
    // A copy, because the context's pointer need not outlive the handler call.
    std::string category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage>* heldMessages = nullptr;

// The session the toolkit was asked to reach, as the user set it.
std::string SessionName()
{
    // The explicit platform choice comes first; with just DISPLAY set the result reads like
    // "DISPLAY=:199".
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return std::string(name) + "=" + value;
    }
    return "the system's";
}

void HoldWhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages->push_back({type, context.category ? context.category : "", text});
        return;
    }
    // The first thing the toolkit said is the reason ("could not connect to display :199").
    QString reason = heldMessages->empty() ? text : heldMessages->front().text;
    // Folds line breaks and runs of spaces, keeping the report on one line.
    reason = reason.simplified();
    std::fprintf(stderr,
                 "rastrel: the window cannot reach the graphical session (%s: %s); without one, convert "
                 "pictures with the converter: rastrel-cli --help\n",
                 SessionName().c_str(), reason.toLocal8Bit().constData());
    std::fflush(stderr);
    // Leaves without destructors or a return to Qt, which would abort after a fatal message.
    std::_Exit(1);
}

} // namespace

SessionConnectionGuard::SessionConnectionGuard()
{
    // The list must exist before the handler is installed, as the handler writes to it unchecked.
    heldMessages = new std::vector<HeldMessage>;
    previousHandler = qInstallMessageHandler(HoldWhileConnecting);
}

SessionConnectionGuard::~SessionConnectionGuard()
{
    // Restored first, so the replay below reaches the earlier handler instead of growing the list
    // being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : *heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    delete heldMessages;
    heldMessages = nullptr;
}
