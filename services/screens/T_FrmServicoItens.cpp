// The services form: adding and deleting items, the pending items and the approval of a quotation.
#include "services/screens/T_FrmServico.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/ui/ErroAplicacao.h"
#include "services/Finalizacao.h"
#include "services/screens/T_FrmServicoAddPeca.h"
#include "services/screens/T_FrmServicoProdutor.h"
#include "services/screens/T_FrmServicosAddServico.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using oficina::Tipo;

namespace {

Connection& conexaoItens()
{
    return _dm12().connection();
}

// The grid's current row (none: -1).
int linhaDoGrid(QTableView* grid)
{
    // The callers use this row as a record index, and so must refuse -1 before reading the data
    // set.
    const QModelIndex i = grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

} // namespace

void T_FrmServico::btnPecasClick(AbaDocumento& a)
{
    if (!a.aberto)
        return;
    T_FrmServicoAddPeca d(this, oficina::tabelaItens(a.tipo), QString::number(a.aberto));
    d.showModal();
}

void T_FrmServico::btnServicosClick(AbaDocumento& a)
{
    if (!a.aberto)
        return;
    // The dialog works out the document's type from the table name and calls itemAdicionado after
    // each line it stores, so several lines can be added before it is closed.
    T_FrmServicosAddServico d(this, oficina::tabelaItens(a.tipo), QString::number(a.aberto));
    d.showModal();
}

// Brings the form up to date after a line was stored: totals are worked out again, the grid is
// reloaded and the document is saved with its new totals. T_FrmServicosAddServico calls it with
// the type of the document it was opened for.
void T_FrmServico::itemAdicionado(Tipo t)
{
    AbaDocumento& a = aba(t);
    if (t == Tipo::Orcamento) {
        AtualizeLabels();
        carregarItens(a);
        SalvarOrcamento();
    } else {
        // The order's totals changed: its discounts are held against the limits as on "Salvar".
        AtualizeLabelsServ();
        GravarOrdem();
        carregarItens(a);
    }
}

// Deletes the line the tab's grid stands on, for quotations and orders alike. The checks on the
// screen come first, then the question, then the deletion, which can itself still refuse.
void T_FrmServico::excluirItem(AbaDocumento& a)
{
    const int l = linhaDoGrid(a.grid);
    // The grid row serves as the record index below, so it must lie inside the data set: with 3
    // records only rows 0 to 2 pass.
    if (!a.aberto || l < 0 || l >= a.modelo->dataSet().recordCount())
        return;
    const bool o = a.tipo == Tipo::Orcamento;
    // The state is recognised by the label's exact text, leading space included. It must stay the
    // same as the text btnAprovarClick hands to mostrarStatus, or a forwarded quotation would pass
    // this check.
    if (o && a.status->text() == QStringLiteral(" Status: Encaminhado para Serviço")) {
        T_frmMensagens::Mensagem(QStringLiteral("Não será possivel o ítem! Orcamento já encaminhado."), QLatin1Char('E'), {mbOk});
        return;
    }
    if (!o && a.status->text() == QLatin1String(" Status: O.S Encerrada")) {
        T_frmMensagens::Mensagem(QStringLiteral("Não será possivel excluir o ítem! O.S já encerrada."), QLatin1Char('E'),
                                 {mbOk});
        return;
    }
    // This refers to the grid model's own data set, so code and description are taken from it
    // before carregarItens reloads the items.
    const DataSet& d = a.modelo->dataSet();
    const QString codigo = d.field(l, QStringLiteral("codigo")).asString();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir %1 ?").arg(d.field(l, QStringLiteral("servico")).asString()),
                                  QLatin1Char('D'), {mbSim, mbNao}))
        return;
    const bool reservar = parametrosAtuais().cf.sim(QStringLiteral("abaterestoqueprevenda"));
    // The label tells only what was known when the document was shown. A refusal here means the
    // document is already closed or forwarded, so the same messages are used and neither totals
    // nor header are touched.
    if (!oficina::excluirItem(conexaoItens(), sessaoAtual(), a.tipo, a.aberto, codigo, reservar)) {
        T_frmMensagens::Mensagem(o ? QStringLiteral("Não será possivel o ítem! Orcamento já encaminhado.")
                                   : QStringLiteral("Não será possivel excluir o ítem! O.S já encerrada."),
                                 QLatin1Char('E'), {mbOk});
        return;
    }
    carregarItens(a);
    if (o) {
        AtualizeLabels();
        SalvarOrcamento();
        // Deleting a quotation's item can also change its pending items, so that list is read
        // again.
        carregarPendencias();
    } else {
        AtualizeLabelsServ();
        GravarOrdem();
    }
}

void T_FrmServico::excluirItemOrcamentoClick()
{
    excluirItem(orc);
}

void T_FrmServico::ExcluirItem1Click()
{
    excluirItem(serv);
}

// Opens the producer dialog for the selected line of the open order. Only lines of type "S"
// qualify, the type T_FrmServicosAddServico gives to the lines it adds.
void T_FrmServico::atribuirFuncionarioClick()
{
    const int l = linhaDoGrid(serv.grid);
    if (!serv.aberto || l < 0 || l >= serv.modelo->dataSet().recordCount())
        return;
    const DataSet& d = serv.modelo->dataSet();
    if (d.field(l, QStringLiteral("tipo")).asString() != QLatin1String("S")) {
        T_frmMensagens::Mensagem(QStringLiteral("O ítem selecionado não é um serviço"), QLatin1Char('I'), {mbOk});
        return;
    }
    QStringList funcionarios;
    // A failed read and an empty list are kept apart: the failure has already been shown, while an
    // empty list gets its own explanation below.
    if (!ui::comErroMostrado([&] { funcionarios = oficina::produtores(conexaoItens(), glb_filial); }))
        return;
    if (funcionarios.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum funcionário cadastrado nesta filial: a O.S pode ser "
                                                "finalizada sem produtores."),
                                 QLatin1Char('I'), {mbOk});
        return;
    }
    T_FrmServicoProdutor p(serv.aberto, d.field(l, QStringLiteral("codigo")).asString(),
                           d.field(l, QStringLiteral("servico")).asString(),
                           d.field(l, QStringLiteral("funcionario")).asString(), funcionarios, this);
    // The dialog is accepted only after the assignment was stored; leaving it through "Sair"
    // changes nothing, so no reload is needed.
    if (p.showModal() == QDialog::Accepted)
        carregarItens(serv);
}

void T_FrmServico::carregarPendencias()
{
    // Pending items are read by the same function as ordinary ones, only from their own table, for
    // the open quotation and the current branch.
    modeloPendencia->setDataSet(oficina::itens(conexaoItens(), oficina::tabelaPendencia, orc.aberto, glb_filial));
}

// Deletes a pending item together with its line in the quotation, as the question warns. That is
// why both lists are reloaded, and why totals and header are then worked out and saved again.
void T_FrmServico::btExcluirItemPendenciaClick()
{
    const int l = linhaDoGrid(gridPendencia);
    if (!orc.aberto || l < 0 || l >= modeloPendencia->dataSet().recordCount())
        return;
    if (orc.status->text() == QStringLiteral(" Status: Encaminhado para Serviço")) {
        T_frmMensagens::Mensagem(QStringLiteral("Não será possivel o ítem! Orcamento já encaminhado."), QLatin1Char('E'), {mbOk});
        return;
    }
    const DataSet& d = modeloPendencia->dataSet();
    const QString codigo = d.field(l, QStringLiteral("codigo")).asString();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir ") + d.field(l, QStringLiteral("servico")).asString() +
                                      QStringLiteral("\n\rda pendência, isso também o excluirá do orçamento! ?"),
                                  QLatin1Char('D'), {mbSim, mbNao}))
        return;
    // The last argument is fixed to false here, whereas excluirItem passes the parameter
    // "abaterestoqueprevenda".
    oficina::excluirItem(conexaoItens(), sessaoAtual(), Tipo::Orcamento, orc.aberto, codigo, false);
    carregarPendencias();
    carregarItens(orc);
    AtualizeLabels();
    SalvarOrcamento();
}

void T_FrmServico::BitBtn2Click()
{
    pnlPendencia->hide();
}

bool T_FrmServico::GetSituacaoProduto()
{
    // A result carries the text of a part that lacks available stock, which the message shows; no
    // result means that nothing stands in the way of the approval.
    if (const auto falta = oficina::parteSemDisponivel(conexaoItens(), sessaoAtual(), orc.aberto)) {
        T_frmMensagens::Mensagem(QStringLiteral("O ítem: ") + *falta +
                                     QStringLiteral("\n\rnão possui quantidade disponível para pré-venda, verifique o "
                                                    "estoque ou remova-o da pendência!!"),
                                 QLatin1Char('I'), {mbOk});
        return false;
    }
    return true;
}

// Turns the open quotation into an order. Each condition ends the method before anything is
// created: available stock, no pending items, a complete header, the operator's consent and
// discounts within their limits. Only aprovarOrcamento creates the order.
void T_FrmServico::btnAprovarClick()
{
    if (!orc.aberto || !GetSituacaoProduto())
        return;
    // Read again from the database, since the count below decides the approval and the list on
    // screen may be old.
    carregarPendencias();
    if (modeloPendencia->dataSet().recordCount() > 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Orçamento possui itens na pendência,\n\rpor isso não pode ser aprovado!"),
                                 QLatin1Char('I'), {mbOk});
        // The panel is opened so that the operator can deal with the items that block the
        // approval.
        pnlPendencia->show();
        return;
    }
    // The order made from it could be neither saved nor finished without these.
    if (!cabecalhoCompleto(orc, QStringLiteral("Orçamento não pode ser aprovado: a O.S não poderia ser gravada nem "
                                               "finalizada.")))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Encaminhar para Serviço?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    AtualizeLabels();
    // The order takes the quotation's discounts under the rule of every order: past their limits they are
    // released here (the order keeps the release) or cut down to the limits.
    orc.liberadoPecas = orc.liberadoServicos = Currency();
    // Depends on the totals refreshed by AtualizeLabels and on the earlier releases being cleared,
    // so that only a release given now counts for the new order.
    if (!descontosNoLimite(orc))
        return;
    descontoDigitado(orc);
    const int novo = oficina::aprovarOrcamento(conexaoItens(), sessaoAtual(), orc.aberto, cabecalhoDaTela(orc), orc.totais);
    // The new order's number is positive; zero or less means that no order was made by this call.
    if (novo <= 0) {
        // Approved meanwhile (by another workstation): nothing was changed here; show it as it stands.
        T_frmMensagens::Mensagem(QStringLiteral("Este orçamento já foi encaminhado para serviço!"), QLatin1Char('I'), {mbOk});
        AbreOrcamento(orc.aberto);
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Número da O.S criada %1").arg(novo), QLatin1Char('I'), {mbOk});
    chkAprovado->setChecked(true);
    // The screen is locked by hand because the quotation is not reopened after a successful
    // approval: it can be neither approved again nor lose items.
    btnAprovar->setEnabled(false);
    orc.excluirItem->setEnabled(false);
    // excluirItem and btExcluirItemPendenciaClick compare the label with this very text, so change
    // it in all these places together.
    mostrarStatus(orc, QStringLiteral(" Status: Encaminhado para Serviço"), false);
}
