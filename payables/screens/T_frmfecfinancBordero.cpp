// The financial closing's documents report and its hand-off to the hidden bordereau.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "payables/screens/ImpressaoFechamento.h"
#include "payables/screens/T_frmBordero.h"
#include "payables/screens/T_frmfecfinanc.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

// Lists the documents of the chosen branch, period and closing kind, and previews them. The checks
// run in order: no branch, a failed query and an empty result each end the click before a report
// is built.
void T_frmfecfinanc::btDocsClick()
{
    if (cboFilial->currentText().isEmpty()) {
        aviso(QStringLiteral("Selecione uma filial !"), QLatin1Char('E'));
        cboFilial->setFocus();
        return;
    }
    DataSet docs;
    payables_telas::CabecalhoDocumentos cab;
    if (!ui::comErroMostrado([&] {
            // Before any closing the kind is empty: every kind is listed.
            docs = payables::documentosFechamento(_dm().ConnecDm, filial(), Data1->date(), Data2->date(), dpfinanceiro);
            cab.fantasia = _dm()
                               .ConnecDm
                               .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                                       {{QStringLiteral("f"), glb_filial}})
                               .toString();
        }))
        return;
    if (docs.isEmpty()) {
        aviso(QStringLiteral("Nenhum documento encontrado !"), QLatin1Char('E'));
        Data1->setFocus();
        return;
    }
    // The trade name in the heading was read for glb_filial, while cab.filial takes the text of
    // the combo, so the two may name different branches.
    cab.operador = glb_operador;
    cab.titulo = glb_titulo;
    cab.versao = glb_versao;
    cab.inicio = Data1->text();
    cab.fim = Data2->text();
    cab.filial = cboFilial->currentText();
    cab.agora = relogio::agora();
    report::TextReport rel;
    payables_telas::imprimirDocumentosFechamento(rel, docs, cab);
    const report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(rel.document(), o, QStringLiteral("Visualização do relatório"), this);
}

// Passes the choices made here to the bordereau and starts its print directly; nothing in this
// method shows that form.
void T_frmfecfinanc::btborderoClick()
{
    if (cboFinanceira->currentText().isEmpty()) {
        aviso(QStringLiteral("Escolha uma financeira para tirar borderô !"), QLatin1Char('E'));
        cboFinanceira->setFocus();
        return;
    }
    // Created at the first click and reused afterwards. This form is its Qt parent, so it is
    // destroyed together with it.
    if (!bordero)
        bordero = new T_frmBordero(this);
    // The classes ticked here go over as a list, again at every print: a print clears the bordereau's.
    bordero->carregarClasses(cboFilial->currentText() == QLatin1String("Todas") ? QStringLiteral("Todas") : filial());
    // The order matters: the classes are loaded first, then every tick is dropped, then the
    // classes ticked here are marked one by one.
    bordero->limparClasses();
    for (const QString& codigo : classesMarcadas())
        bordero->marcarClasse(codigo);
    // The period, branch, finance company and bordereau choice must be in place before the print
    // handler below runs.
    bordero->preparar(Data1->date(), Data2->date(), cboFilial->currentText(), cboFinanceira->currentText(),
                      cbobordero->currentText());
    bordero->btImprimirClick();
}
