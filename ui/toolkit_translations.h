#pragma once

#include <QLocale>

// Puts the toolkit's own texts (the edit fields' context menu, the file dialog, the message
// box's buttons) into the language of `locale`, from the toolkit's installed translations
// or those beside the program.
// The program's own captions are Russian whatever the language and are not touched.
// Replaces the translation an earlier call installed; false when none exists for `locale`.
bool InstallToolkitTranslations(const QLocale& locale);
