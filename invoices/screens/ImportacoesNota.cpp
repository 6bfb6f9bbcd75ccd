/*
 * Each button handler runs to the end inside a modal window: it checks the item count where that
 * applies, opens the window on the stack, and refreshes the invoice window once the modal call
 * returns. The refresh does not look at how the window was closed.
 */
#include "invoices/screens/ImportacoesNota.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "invoices/NotaFiscal.h"
#include "invoices/screens/T_frmImportarItemNF.h"
#include "invoices/screens/T_frmNFeAcertoEstoque.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace notas {

namespace {

// Asks the database on each click, so rows added since the buttons were connected count too.
bool notaComItens()
{
    int n = 0;
    ui::comErroMostrado([&] { n = itensNaNota(_dm6().ConnecDm6, glb_ip); });
    return n > 0;
}

// All four steps share one guard, so an exception in one skips those after it.
void recarregar(T_frmNotaFiscal& w)
{
    ui::comErroMostrado([&] {
        w.AbrirItens();
        w.SomarItens();
        w.CalcularPesos();
        w.grpitens->setTitle(QString::number(itensNaNota(_dm6().ConnecDm6, glb_ip)) + QStringLiteral(" ítens na nota"));
    });
}

void importar(T_frmNotaFiscal& w, const QString& tipo)
{
    T_frmImportarItemNF f(&w, &w);
    f.tipo = tipo;
    f.showModal();
    recarregar(w);
}

} // namespace

// w is also the connections' context object, so Qt drops them when the window is destroyed and the
// captured reference is not used afterwards.
void ligarImportacoes(T_frmNotaFiscal& w)
{
    QObject::connect(w.btImportarEnt, &QPushButton::clicked, &w, [&w] { importar(w, QStringLiteral("E")); });
    QObject::connect(w.btImportarSaida, &QPushButton::clicked, &w, [&w] {
        if (notaComItens()) {
            w.mensagem = QStringLiteral("Nota fiscal com itens, finalize ou exclua os itens");
            T_frmMensagens::Mensagem(w.mensagem, u'I', {mbOk});
            w.cboCFOPitem->setFocus();
            return;
        }
        importar(w, QStringLiteral("S"));
    });
    QObject::connect(w.btnAjuste, &QPushButton::clicked, &w, [&w] {
        if (notaComItens()) {
            w.mensagem = QStringLiteral("Nota com itens, exclua ou finalize !");
            T_frmMensagens::Mensagem(w.mensagem, u'I', {mbOk});
            return;
        }
        // Nothing in this handler enables the two buttons again.
        w.btImportarEnt->setEnabled(false);
        w.btImportarSaida->setEnabled(false);
        T_frmNFeAcertoEstoque f(&w, &w);
        f.showModal();
        recarregar(w);
    });
}

} // namespace notas
