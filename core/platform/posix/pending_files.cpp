// A list a signal handler can walk: nodes are made and unlinked with the ending signals
// blocked, and the handler only reads them and calls unlink().
#include "core/platform/pending_files.h"

#include <csignal>
#include <memory>
#include <string>

#include <unistd.h>

namespace rastrel {

namespace {

struct Node {
    std::string path;
    Node* next = nullptr;
};

Node* volatile gHead = nullptr;

// Holds back the signals that end the program while the list changes.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int sig : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&held, sig);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

} // namespace

void AddPendingFile(const std::filesystem::path& path)
{
    auto node = std::make_unique<Node>();
    node->path = path.native();
    const SignalsHeld held;
    node->next = gHead;
    gHead = node.release();
}

void DropPendingFile(const std::filesystem::path& path)
{
    Node* found = nullptr;
    {
        const SignalsHeld held;
        for (Node* volatile* link = &gHead; *link; link = &(*link)->next)
            if ((*link)->path == path.native()) {
                found = *link;
                *link = found->next;
                break;
            }
    }
    delete found;
}

void RemovePendingFiles() noexcept
{
    for (Node* node = gHead; node; node = node->next)
        unlink(node->path.c_str());
}

} // namespace rastrel
