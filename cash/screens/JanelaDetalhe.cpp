/*
 * Shows the label and value pairs of a cash report detail in a small modal window that is built
 * for the call and gone when it returns.
 */
#include "cash/screens/JanelaDetalhe.h"

#include "platform/ui/ModalHook.h"

#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cash {

void mostrarDetalhe(const Detalhe& d, QWidget* pai)
{
    QDialog janela(pai);
    janela.setWindowFlag(Qt::Tool);
    janela.setWindowTitle(d.titulo);
    janela.resize(d.largura, d.altura);
    // The grid is a child of the dialog on the stack, so it is destroyed with it and needs no
    // delete.
    auto* grade = new QTableWidget(int(d.linhas.size()), 2, &janela);
    grade->setHorizontalHeaderLabels({QString(), QStringLiteral("R$ Valor")});
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(20);
    grade->horizontalHeader()->setDefaultSectionSize(130);
    for (int i = 0; i < int(d.linhas.size()); ++i) {
        grade->setItem(i, 0, new QTableWidgetItem(d.linhas[size_t(i)].rotulo));
        auto* valor = new QTableWidgetItem(d.linhas[size_t(i)].valor);
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->setItem(i, 1, valor);
    }
    // Disabled as a whole, so cells can be neither selected nor edited.
    grade->setEnabled(false);
    auto* l = new QVBoxLayout(&janela);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grade);
    ui::execModal(janela);
}

} // namespace cash
