/*
 * Asks the operator for a path: each function sets up a non-native QFileDialog, runs it through
 * execModal and returns the first selection. Anything but Accepted gives a null QString, so
 * callers test for empty.
 */
#include "platform/ui/EscolhaArquivo.h"

#include "platform/ui/ModalHook.h"

#include <QFileDialog>

namespace ui {

QString escolherArquivo(QWidget* parent, const QString& titulo, const QString& filtro, const QString& pasta)
{
    QFileDialog dlg(parent, titulo, pasta, filtro);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // An installed modal handler can answer Accepted with nothing selected, and first() must not
    // be called on an empty list.
    if (execModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

QString escolherArquivoSalvar(QWidget* parent, const QString& titulo, const QString& filtro, const QString& sufixo,
                              const QString& proposto)
{
    QFileDialog dlg(parent, titulo, proposto, filtro);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // AnyFile lets the operator type a name that does not exist yet; ExistingFile would refuse it.
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(sufixo);
    if (execModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

QString escolherPasta(QWidget* parent, const QString& titulo, const QString& pasta)
{
    QFileDialog dlg(parent, titulo, pasta);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::Directory);
    // Qt honours ShowDirsOnly only in Directory mode.
    dlg.setOption(QFileDialog::ShowDirsOnly);
    if (execModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

} // namespace ui
