/*
 * Lets the operator change the print queue and number of copies of a set of print options. The
 * constructor fills the boxes from the options and keeps a copy of them; options() lays the box
 * contents over that copy, and configurarImpressora returns the result only when the dialog was
 * accepted.
 */
#include "platform/report/PrinterSetup.h"

#include "platform/ui/ModalHook.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace report {

PrinterSetup::PrinterSetup(const PrintOptions& options, QWidget* parent, const QString& title)
    : QDialog(parent), base_(options)
{
    setObjectName(QStringLiteral("PrinterSetup"));
    setWindowTitle(title);
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    txtImpressora = new QLineEdit(options.printer, this);
    txtImpressora->setObjectName(QStringLiteral("txtImpressora"));
    txtImpressora->setPlaceholderText(QStringLiteral("padrão do sistema"));
    txtImpressora->setMinimumWidth(240);
    txtCopias = new QSpinBox(this);
    txtCopias->setObjectName(QStringLiteral("txtCopias"));
    // The range holds the copies to 1 to 99, so a stored 0 is shown as 1 and 150 as 99.
    txtCopias->setRange(1, 99);
    txtCopias->setValue(std::max(1, options.copies));
    f->addRow(QStringLiteral("Impressora (fila):"), txtImpressora);
    f->addRow(QStringLiteral("Cópias:"), txtCopias);
    v->addLayout(f);
    // In this mode printDocument writes to the device and ignores the queue name, though the
    // copies still count.
    if (!options.usePrintManager)
        v->addWidget(new QLabel(QStringLiteral("Impressão direta na porta da impressora."), this));
    botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    v->addWidget(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    txtImpressora->setFocus();
}

PrintOptions PrinterSetup::options() const
{
    // Starting from base_ keeps the settings that have no box here, such as the device and the job
    // title. A queue name of blanks is trimmed to empty, which printDocument treats as the default
    // queue.
    PrintOptions o = base_;
    o.printer = txtImpressora->text().trimmed();
    o.copies = txtCopias->value();
    return o;
}

std::optional<PrintOptions> configurarImpressora(const PrintOptions& options, QWidget* parent, const QString& title)
{
    PrinterSetup d(options, parent, title);
    if (ui::execModal(d) != QDialog::Accepted)
        return std::nullopt;
    return d.options();
}

} // namespace report
