// T_FrmTransf: the items (look-up, stock tests, splits, saving, changing, deleting, the import), the
// totals, the printed document and the posting.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "stock/RelatorioBalanco.h"
#include "stock/Transferencia.h"
#include "stock/screens/ImpressaoBalanco.h"
#include "stock/screens/ImpressaoTransf.h"
#include "stock/screens/T_FrmTransf.h"
#include "stock/screens/TransfApoio.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace tf = transferenciaFiliais;

namespace {

// Gives -1 when the grid has no current row, so callers test for a negative row before they read
// from itens.
int linhaAtualTransf(const QTableView* v)
{
    const QModelIndex i = v->currentIndex();
    return i.isValid() ? i.row() : -1;
}

} // namespace

// Steps 1 to 8 of the look-up; false (and the focus back on the code) when the product is refused.
bool T_FrmTransf::procurarProduto()
{
    // An empty box opens the product picker. The picker yields a product code, so the barcode tick
    // is cleared to make the query below read it as one.
    if (txtcodigo->text().isEmpty()) {
        std::optional<DataSet> escolhido = produtos::servicos().escolherProduto(this, {});
        if (!escolhido || escolhido->isEmpty()) {
            txtcodigo->setFocus();
            return false;
        }
        txtcodigo->setText(escolhido->field(0, QStringLiteral("codigo")).asString());
        chkbarras->setChecked(false);
    }
    // A box holding only blanks passes the first test, since it is not empty, and ends here
    // without a message.
    if (txtcodigo->text().trimmed().isEmpty())
        return false;
    const bool barras = chkbarras->isChecked();
    // Shared refusal path. Emptying produtoAtual matters most: Button1Click tests it and will not
    // save an item while it is empty.
    auto recusar = [this](const QString& t) {
        transf_tela::aviso(t, u'C');
        txtcodigo->clear();
        lblDescricao->clear();
        produtoAtual = DataSet();
        txtcodigo->setFocus();
        return false;
    };
    DataSet p, d, g;
    if (!ui::comErroMostrado([&] { p = tf::produto(transf_tela::con(), origem(), txtcodigo->text(), barras); }))
        return false;
    if (p.isEmpty())
        return recusar(QStringLiteral("Código não encontrado na filial origem !"));
    // Kept in the form because txtqtdExit later compares the typed quantity with this origin
    // stock.
    quantidade = p.field(0, QStringLiteral("quantidade")).asCurrency();
    const Currency prat = p.field(0, QStringLiteral("qtdprateleiras")).asCurrency();
    lblQtdAtual->setText(QStringLiteral("Qtd. atual: ") + transf_tela::texto(quantidade));
    // Deposit stock is derived, not read: a total of 10 with 4 on the shelves shows 6 in the
    // deposit.
    lblQtdDeposito->setText(QStringLiteral("Qtd. Deposito: ") + transf_tela::texto(quantidade - prat));
    lblQtdPrateleira->setText(QStringLiteral("Qtd. Prateleira: ") + transf_tela::texto(prat));
    // The product's cost is proposed only for a new item. When an item is changed, btnAlterarClick
    // fills in the cost saved with it.
    if (acao == QLatin1String("incluir"))
        txtcusto->setText(transf_tela::texto(p.field(0, QStringLiteral("custo")).asCurrency()));
    // Taken from the row found, because the typed text may be a barcode. The destination and the
    // grades are then queried by this code, with the barcode flag off.
    const QString codigo = p.field(0, QStringLiteral("codigo")).asString();
    if (PesquisarFilial) {
        if (!ui::comErroMostrado([&] { d = tf::produto(transf_tela::con(), destino(), codigo, false); }))
            return false;
        if (d.isEmpty())
            return recusar(QStringLiteral("Código não encontrado na filial destino !"));
    }
    // Set only after the origin look-up, and the destination one when PesquisarFilial asks for it,
    // have found the product.
    produtoAtual = p;
    lblDescricao->setText(p.field(0, QStringLiteral("descricao")).asString());
    // Reset before the grades are read, so that the grade and grade stock of the previous product
    // do not carry over to this one.
    grade = QStringLiteral("nenhuma");
    quantidadegrade = Currency();
    if (!ui::comErroMostrado([&] { g = tf::grades(transf_tela::con(), codigo, origem()); }))
        return false;
    // locate moves g to the chosen grade, and the two field calls without a row number read from
    // there. If no grade is chosen, the item stays with "nenhuma" and the look-up still succeeds.
    if (!g.isEmpty()) {
        const QString escolhida = produtos::servicos().escolherGrade(this, codigo, origem());
        if (!escolhida.isEmpty() && g.locate(QStringLiteral("grade"), escolhida)) {
            grade = g.field(QStringLiteral("grade")).asString();
            quantidadegrade = g.field(QStringLiteral("quantidade")).asCurrency();
        }
    }
    // Replaces a typed barcode by the product code, since Button1Click saves whatever this box
    // holds.
    txtcodigo->setText(codigo);
    return true;
}

// The box is disabled while an item is being changed. btnAlterarClick runs the look-up itself
// then, so leaving the box must not start a second one.
void T_FrmTransf::txtcodigoExit()
{
    if (!txtcodigo->isEnabled())
        return;
    procurarProduto();
}

// Tests the quantity against the figures procurarProduto left behind. With a stock of 5 and 8
// typed, a user without "estnegativo" is stopped; with that right, the parameter "qtdprateleiras"
// sends the focus back to the code, and without the parameter the user is asked.
void T_FrmTransf::txtqtdExit()
{
    // The text is parsed and written back, so the box shows the number that will really be used.
    const Currency q = transf_tela::valor(txtqtd);
    txtqtd->setText(transf_tela::texto(q));
    if (q <= Currency()) {
        txtcodigo->setFocus();
        return;
    }
    const bool acima = q > quantidade;
    if (acima && !acesso::temDireito(QStringLiteral("estnegativo"))) {
        transf_tela::aviso(QStringLiteral("Sem permissão para lançar com estoque negativo !!!"), u'E');
        txtqtd->setFocus();
        return;
    }
    // Tested apart from the total, because one grade can run short while the product as a whole
    // still has enough stock. Answering no only moves the focus; the typed quantity stays.
    if (grade != QLatin1String("nenhuma") && q > quantidadegrade) {
        QApplication::beep();
        if (!transf_tela::pergunta(QStringLiteral("Quantidade excedeu o estoque disponível na grade, lançar ?")))
            txtqtd->setFocus();
    }
    if (acima && parametrosAtuais().cf.sim(QStringLiteral("qtdprateleiras"))) {
        transf_tela::aviso(
            QStringLiteral("Quantidade excedeu a disponível no depósito ! Retorne das prateleiras para o depósito !"),
            u'C');
        txtcodigo->setFocus();
        return;
    }
    if (acima) {
        QApplication::beep();
        if (!transf_tela::pergunta(QStringLiteral("Quantidade excedeu o estoque, lançar ?")))
            txtqtd->setFocus();
    }
}

// Fits one part of a split to the quantity in txtqtd and writes both boxes, so the part and its
// partner change together. It serves the origin pair and the destination pair alike.
void T_FrmTransf::dividirParte(QLineEdit* parte, QLineEdit* parceiro)
{
    Currency p = transf_tela::valor(parte), outro;
    tf::ajustarParte(transf_tela::valor(txtqtd), p, outro);
    parte->setText(transf_tela::texto(p));
    parceiro->setText(transf_tela::texto(outro));
}

void T_FrmTransf::Button1Click()
{
    // Only a pair with both boxes at zero is filled in; one typed part is enough to leave the
    // operator's split alone. The second call starts from what the first wrote into the boxes.
    if (transf_tela::valor(txtdep).isZero() && transf_tela::valor(txtprat).isZero()) {
        dividirParte(txtdep, txtprat);
        dividirParte(txtprat, txtdep);
        transf_tela::aviso(QStringLiteral("Valores de origem preenchidos pelo sistema!"), u'I');
    }
    if (transf_tela::valor(txtDepDestino).isZero() && transf_tela::valor(txtPratDestino).isZero()) {
        dividirParte(txtDepDestino, txtPratDestino);
        dividirParte(txtPratDestino, txtDepDestino);
        transf_tela::aviso(QStringLiteral("Valores de destino preenchidos pelo sistema!"), u'I');
    }
    // The code box may hold text whose look-up was refused or not yet made, so the loaded product
    // row is required as well.
    if (txtcodigo->text().trimmed().isEmpty() || produtoAtual.isEmpty()) {
        txtcodigo->setFocus();
        return;
    }
    if (transf_tela::valor(txtqtd) <= Currency()) {
        transf_tela::aviso(QStringLiteral("Digite uma quantidade !"), u'I');
        txtqtd->setFocus();
        return;
    }
    // The item is read afresh from the boxes, after any automatic split, so it carries the values
    // now on screen. The grade comes from the form state, as it has no box here.
    tf::Item item;
    item.numero = numero();
    item.origem = origem();
    item.destino = destino();
    item.codigo = txtcodigo->text().trimmed();
    item.grade = grade;
    item.quantidade = transf_tela::valor(txtqtd);
    item.deposito = transf_tela::valor(txtdep);
    item.prateleiras = transf_tela::valor(txtprat);
    item.depositoDestino = transf_tela::valor(txtDepDestino);
    item.prateleirasDestino = transf_tela::valor(txtPratDestino);
    item.custo = transf_tela::valor(txtcusto);
    // r keeps the outcome of the save, while an exception is shown by comErroMostrado and leaves
    // the panel open with the typed values. A change is addressed by idAlterado_, which
    // btnAlterarClick must have set.
    tf::ResultadoItem r = tf::ResultadoItem::Feito;
    const bool incluir = acao == QLatin1String("incluir");
    if (!ui::comErroMostrado([&] {
            r = incluir ? tf::incluirItem(transf_tela::con(), sessaoAtual(), item)
                        : tf::alterarItem(transf_tela::con(), idAlterado_, item);
        }))
        return;
    // A duplicate leaves the panel and its values in place, so the operator can correct the code
    // without typing the rest again.
    if (r == tf::ResultadoItem::JaIncluido) {
        transf_tela::aviso(QStringLiteral("Código já incluído !"), u'I');
        txtcodigo->setFocus();
        return;
    }
    // These two outcomes only warn and then go on, so the grid is reloaded and the panel closed
    // below.
    if (r == tf::ResultadoItem::Encerrada)
        transf_tela::aviso(QStringLiteral("Transferência já foi encerrada !"), u'C');
    else if (r == tf::ResultadoItem::ProdutoAusente)
        transf_tela::aviso(QStringLiteral("Código não encontrado na filial origem !"), u'C');
    carregarItens();
    limparCamposItem();
    btnAlterar->setEnabled(true);
    // After a successful inclusion the panel stays open for the next item. In the remaining cases
    // it closes and acao returns to "incluir", or the next save would still be treated as a
    // change.
    if (incluir && r == tf::ResultadoItem::Feito) {
        txtcodigo->setFocus();
        txtcodigo->selectAll();
    } else {
        fecharPainel();
        acao = QStringLiteral("incluir");
        btdigitar->setEnabled(true);
    }
}

void T_FrmTransf::btnAlterarClick()
{
    const int l = linhaAtualTransf(DBGrid1);
    if (l < 0 || l >= itens.recordCount())
        return;
    auto f = [&](const char* n) { return itens.field(l, QLatin1String(n)); };
    // A row marked "X" in lancada is left alone, here as in btexcluirClick.
    if (f("lancada").asString() == QLatin1String("X"))
        return;
    acao = QStringLiteral("alterar");
    idAlterado_ = int(f("id").asInteger());
    pnlItens->show();
    txtcodigo->setEnabled(false);
    txtcodigo->setText(f("codigo").asString());
    chkbarras->setChecked(false);
    // Loads produtoAtual and the stock figures that the later tests need. It must run before the
    // lines below, which put the saved item's values, grade included, over what the look-up set.
    procurarProduto();
    txtqtd->setText(transf_tela::texto(f("quantidade").asCurrency()));
    txtdep->setText(transf_tela::texto(f("deposito").asCurrency()));
    txtprat->setText(transf_tela::texto(f("prateleiras").asCurrency()));
    txtDepDestino->setText(transf_tela::texto(f("depositodestino").asCurrency()));
    txtPratDestino->setText(transf_tela::texto(f("prateleirasdestino").asCurrency()));
    txtcusto->setText(transf_tela::texto(f("custo").asCurrency()));
    grade = f("grade").asString();
    // Entry, a second change, the header and the posting are blocked while this item is open.
    btdigitar->setEnabled(false);
    btnAlterar->setEnabled(false);
    pnlCabecalho->setEnabled(false);
    SpeedButton2->setEnabled(false);
    // The cost can be edited only with the right "estcusto"; the other values do not depend on it.
    txtcusto->setEnabled(acesso::temDireito(QStringLiteral("estcusto")));
    txtqtd->setFocus();
    txtqtd->selectAll();
}

void T_FrmTransf::btexcluirClick()
{
    const int l = linhaAtualTransf(DBGrid1);
    if (l < 0 || l >= itens.recordCount())
        return;
    auto f = [&](const char* n) { return itens.field(l, QLatin1String(n)).asString(); };
    if (f("lancada") == QLatin1String("X"))
        return;
    if (!transf_tela::pergunta(QStringLiteral("Deseja excluir este ítem ") + f("descricao") +
                               QStringLiteral(" - Grade ") + f("grade") + QStringLiteral(" ?")))
        return;
    // The item is identified by transfer number, code and grade, unlike a change, which goes by
    // id. The grid is reloaded even after an error, so it shows what is stored.
    ui::comErroMostrado([&] { tf::excluirItem(transf_tela::con(), numero(), f("codigo"), f("grade")); });
    carregarItens();
}

void T_FrmTransf::btnImportarClick()
{
    // A goods receipt is imported only into a transfer without items.
    if (itens.recordCount() > 0) {
        transf_tela::aviso(QStringLiteral("Transferência com itens. !"), u'I');
        return;
    }
    pnlImportar->show();
    txtEntrada->setFocus();
}

void T_FrmTransf::btnConfirmarClick()
{
    // toInt gives 0 for text that is not a whole number, such as "12a", and that 0 then goes
    // through the same test as a typed number.
    const int entrada = txtEntrada->text().trimmed().toInt();
    bool lancada = false;
    if (!ui::comErroMostrado([&] { lancada = tf::entradaLancada(transf_tela::con(), entrada); }))
        return;
    if (!lancada) {
        transf_tela::aviso(QStringLiteral("Entrada não foi finalizada ou não existe !"), u'I');
        return;
    }
    if (!transf_tela::pergunta(QStringLiteral("Importar itens da Entrada ?")))
        return;
    txtObservacao->setText(txtObservacao->text() + QStringLiteral("Importada Entrada NR.: ") +
                           QString::number(entrada));
    ui::comErroMostrado(
        [&] { tf::importarEntrada(transf_tela::con(), sessaoAtual(), numero(), origem(), destino(), entrada); });
    carregarItens();
    pnlImportar->hide();
}

void T_FrmTransf::Soma()
{
    tf::Totais t;
    // Without a transfer number there is nothing to query, and the labels are written from the
    // initial totals.
    if (numero() > 0)
        ui::comErroMostrado([&] { t = tf::totais(transf_tela::con(), numero(), origem(), destino()); });
    lblTotalCusto->setText(QStringLiteral("Total Custo: ") + t.custo.format(u"##0.00"));
    lblTotalVenda->setText(QStringLiteral("Tota Venda: ") + t.venda.format(u"##0.00"));
    lblTotalItens->setText(QStringLiteral("Total de ítens  : ") + QString::number(t.itens));
    // Added up from the rows in the grid, not queried, so itens must be loaded before this runs.
    // Rows of 2 and 3.5 give 5.5.
    Currency q;
    for (int i = 0; i < itens.recordCount(); ++i)
        q += itens.field(i, QStringLiteral("quantidade")).asCurrency();
    lblQtdItens->setText(QStringLiteral("Qtd.Itens: ") + transf_tela::texto(q));
}

void T_FrmTransf::btImprimirClick()
{
    // A user without this right gets the box ticked again at each print, so the document leaves
    // the costs out whatever was chosen.
    if (!acesso::temDireito(QStringLiteral("Estvercustos")))
        chkOcultar->setChecked(true);
    if (itens.recordCount() == 0) {
        transf_tela::aviso(QStringLiteral("Nenhum ítem na grade !"), u'E');
        return;
    }
    estoque::DocumentoTransf d;
    // If the name cannot be read, the error is shown and the document still goes ahead.
    ui::comErroMostrado([&] { d.fantasia = estoque::fantasiaDaFilial(transf_tela::con(), glb_filial); });
    d.filial = glb_filial;
    d.operador = glb_operador;
    d.data = glb_data;
    d.agora = relogio::agora();
    d.numero = TxtNumero->text();
    d.origem = CboOrigem->currentText();
    d.destino = CboDestino->currentText();
    d.observacao = txtObservacao->text();
    d.ocultarCustos = chkOcultar->isChecked();
    // The document takes the rows already loaded for the grid, not a new query.
    d.itens = itens;
    estoque::mostrarRelatorio(this, estoque::documentoTransferencia(d));
}

void T_FrmTransf::SpeedButton2Click()
{
    if (itens.recordCount() == 0)
        return;
    // The release is requested only when the operator lacks the right, and a refusal ends the
    // posting here.
    if (!acesso::temDireito(QStringLiteral("esttransf")) &&
        !acesso::pedirLiberacao(QStringLiteral("esttransf"), QStringLiteral("Transferência entre filiais")))
        return;
    // Both counts are taken before any question is asked. An item whose product is missing at
    // either end stops the posting.
    int semOrigem = 0, semDestino = 0;
    if (!ui::comErroMostrado([&] {
            semOrigem = tf::itensSemProduto(transf_tela::con(), numero(), origem());
            semDestino = tf::itensSemProduto(transf_tela::con(), numero(), destino());
        }))
        return;
    if (semOrigem > 0) {
        transf_tela::aviso(glb_operador + QStringLiteral(", existem código não cadastrado na filial origem. "), u'C');
        return;
    }
    if (semDestino > 0) {
        transf_tela::aviso(glb_operador + QStringLiteral(", existem código não cadastrado na filial destino. "), u'C');
        return;
    }
    // Locked while the messages are open, so that number and branches stay as they were checked.
    // Answering no unlocks it again.
    pnlCabecalho->setEnabled(false);
    if (parametrosAtuais().cf.sim(QStringLiteral("alterarprecotransferencia")))
        transf_tela::aviso(QStringLiteral("Atenção, custo e preço serão alterados na filial destino !"), u'I');
    if (!transf_tela::pergunta(QStringLiteral("Encerrar a transferência '") + TxtNumero->text() +
                               QStringLiteral("' ?"))) {
        pnlCabecalho->setEnabled(true);
        return;
    }
    btexcluir->setEnabled(false);
    SpeedButton2->setEnabled(false);
    btImprimir->setEnabled(true);
    // Printed before the posting because the document needs itens, which is emptied once the
    // posting succeeds.
    btImprimirClick();
    pnlCabecalho->setEnabled(true);
    if (!encerrar()) {
        // Nothing was posted: the transfer stays open as it was.
        carregarItens();
        btexcluir->setEnabled(true);
        SpeedButton2->setEnabled(true);
        return;
    }
    // The posted transfer leaves the screen: the grid is emptied, the buttons that work on an open
    // transfer go off, and the number box opens for another one.
    itens = DataSet();
    modelo->setDataSet(itens);
    TxtNumero->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{btdigitar, SpeedButton2, btnImportar, btexcluir})
        w->setEnabled(false);
    DBGrid1->setFocus();
}

// Makes none of the checks on rights, missing products or confirmation; those belong to
// SpeedButton2Click. The result tells the caller whether to clear the screen or reopen it.
bool T_FrmTransf::encerrar()
{
    if (!ui::comErroMostrado([&] { tf::encerrar(transf_tela::con(), sessaoAtual(), numero(), origem(), destino()); }))
        return false;
    transf_tela::aviso(QStringLiteral("Encerrada com sucesso !"), u'I');
    return true;
}
