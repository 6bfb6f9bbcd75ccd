#pragma once
// The one way a screen asks the operator for a file to open: Qt's own dialog (in Portuguese once the
// translation is installed), shown through the modal hook so tests can answer it.

#include <QString>

class QWidget;

namespace ui {

// Returns the chosen file, or "" when the operator cancels. `filtro` as Qt's name filters
// ("JPEG (*.jpg *.jpeg)"); `pasta` is where the dialog starts ("" for the last folder used).
QString escolherArquivo(QWidget* parent, const QString& titulo, const QString& filtro,
                        const QString& pasta = QString());

// The one way a screen asks for a file to save: "" when the operator cancels. `sufixo` is the
// extension given to a name typed without one ("rtf"); `proposto` the file the dialog starts on (its
// folder and name), "" for the last folder used.
QString escolherArquivoSalvar(QWidget* parent, const QString& titulo, const QString& filtro,
                              const QString& sufixo = QString(), const QString& proposto = QString());

// The one way a screen asks for a folder: "" when the operator cancels; the dialog may create a folder.
QString escolherPasta(QWidget* parent, const QString& titulo, const QString& pasta);

} // namespace ui
