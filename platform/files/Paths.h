#pragma once
// The one path mapper. The program folder and the installation folder "c:\vorudavara\tolv.net\" are
// both $TOLV_HOME (default ~/.local/share/tolv.net). Windows paths of the screens and files are mapped
// here and nowhere else: "c:\vorudavara\tolv.net\a\b.txt" -> $TOLV_HOME/a/b.txt, another "C:\x\y"
// -> $TOLV_HOME/c/x/y, a relative name -> $TOLV_HOME/name.

#include <QString>

namespace paths {

// $TOLV_HOME, created when missing. Tests may override it.
QString home();
void setHomeForTests(const QString& dir);

// Maps a Windows or relative path of the system to a local path (not checked for existence).
QString map(const QString& windowsPath);

// Maps, then finds an existing file or folder whose name matches without regard to case, component by
// component; gives the mapped path unchanged when none exists (for writing).
QString resolve(const QString& windowsPath);

// A name typed by the operator, kept inside `base`: "..", absolute paths and drive letters are
// refused (empty result). `base` is a local folder.
QString inside(const QString& base, const QString& typedName);

// A companion program built beside the running one (tolv-conexao, tolv-reparar, tolv-tef-manager).
QString companheiro(const QString& nome);

} // namespace paths
