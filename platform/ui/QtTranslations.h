#pragma once
// Qt's own windows and texts (file, colour and print dialogs, standard buttons, the context menu of
// text boxes) speak Brazilian Portuguese once the program installs Qt's translation of them. The
// program and every tool call this right after creating their application object.

#include <QString>

namespace ui {

// Loads qtbase_pt_BR.qm from Qt's translations folder (Debian: qt6-translations-l10n, in
// /usr/share/qt6/translations) and installs it in the running application; later calls do
// nothing. Returns false, with a warning on the error output, when the file cannot be loaded.
bool installQtTranslations();

// The folder searched for Qt's translation files.
QString qtTranslationsFolder();

} // namespace ui
