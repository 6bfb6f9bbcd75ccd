// The cheque register's menu "De&volver" and "Descon&tar": a cheque returned unpaid after its deposit
// or pass-on (banking/Devolucoes.h), the listing of the cheques returned in a period, the settlement
// of the marked cheques by a closed product return (the deposit's road, banking/Depositos.h), and the
// discount form (T_frmDescCheque).

#include "banking/Depositos.h"
#include "banking/Descontos.h"
#include "banking/Devolucoes.h"
#include "banking/screens/GradeRecebiveis.h"
#include "banking/screens/T_frmChequeCons.h"
#include "banking/screens/T_frmDescCheque.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using banking::aviso;
namespace devolucoes = banking::devolucoes;

namespace {

// Builds three panels of the cheque register and runs their actions: a cheque returned unpaid, the
// list of returned cheques in a period, and settlement by a product return; it also opens the
// discount form. An action checks rights or refusals first, then disables the button bar and shows
// its panel, and the panel's cancel button enables the bar again. The unpaid return carries its
// cheque from opening to confirmation in idDevolucao. The product return looks up its number when
// the field is left, then posts through btConfirmarDepositoClick, sharing nrdevolucao,
// baixarprodutos and vendedorDevolucao with the deposit panel.
QDateEdit* dataDevolvidos(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

// Needs nrdevolucao, txtvlrdv and the filled menus of rxdevolver and btdescontar to exist already,
// because it moves or connects them without creating them.
void T_frmChequeCons::prepararDevolucoes(QBoxLayout* paineis)
{
    pnlDevolucao = new QGroupBox(this);
    pnlDevolucao->setObjectName(QStringLiteral("pnlDevolucao"));
    auto* f = new QFormLayout(pnlDevolucao);
    lblDevolucao = new QLabel(pnlDevolucao);
    lblDevolucao->setObjectName(QStringLiteral("lblDevolucao"));
    f->addRow(QStringLiteral("Devolução do cheque :"), lblDevolucao);
    auto* dados = new QGridLayout;
    // The order must match the array textos in Devolver1Click, which fills the value labels by the
    // same index.
    const char* rotulos[] = {"Cliente:", "Cpf:",          "Nome do cheque:", "Cpf do cheque:",   "Banco:",
                             "Agencia:", "Data Depósito:", "Valor:",          "Doc.Relacionado :"};
    // Two caption and value pairs per grid row: index 5 lands in row 2, columns 2 and 3, and index
    // 8 alone in row 4, columns 0 and 1.
    for (int i = 0; i < 9; ++i) {
        lblDevolver[i] = new QLabel(pnlDevolucao);
        dados->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), pnlDevolucao), i / 2, (i % 2) * 2);
        dados->addWidget(lblDevolver[i], i / 2, (i % 2) * 2 + 1);
    }
    f->addRow(dados);
    auto* bd = new QHBoxLayout;
    btConfDevolucao = botaoNomeado(pnlDevolucao, "btConfDevolucao", QStringLiteral("Confirmar"));
    btCancelarDevolucao = botaoNomeado(pnlDevolucao, "btCancelarDevolucao", QStringLiteral("Cancelar"));
    bd->addWidget(btConfDevolucao);
    bd->addWidget(btCancelarDevolucao);
    f->addRow(bd);
    pnlDevolucao->setVisible(false);
    paineis->insertWidget(paineis->count() - 1, pnlDevolucao);

    pnlDevolvidos = new QGroupBox(QStringLiteral("Consultar cheques devolvidos"), this);
    pnlDevolvidos->setObjectName(QStringLiteral("pnlDevolvidos"));
    auto* fc = new QFormLayout(pnlDevolvidos);
    dtDevolvidosI = dataDevolvidos(pnlDevolvidos, "dtDevolvidosI");
    dtDevolvidosF = dataDevolvidos(pnlDevolvidos, "dtDevolvidosF");
    fc->addRow(QStringLiteral("Data Inicial:"), dtDevolvidosI);
    fc->addRow(QStringLiteral("Data Final"), dtDevolvidosF);
    auto* bc = new QHBoxLayout;
    btOkDevolvidos = botaoNomeado(pnlDevolvidos, "btOkDevolvidos", QStringLiteral("O&K"));
    btCancelarDevolvidos = botaoNomeado(pnlDevolvidos, "btCancelarDevolvidos", QStringLiteral("&Cancelar"));
    bc->addWidget(btOkDevolvidos);
    bc->addWidget(btCancelarDevolvidos);
    fc->addRow(bc);
    pnlDevolvidos->setVisible(false);
    paineis->insertWidget(paineis->count() - 1, pnlDevolvidos);

    pnlProdutos = new QGroupBox(QStringLiteral("Devolução de produtos"), this);
    pnlProdutos->setObjectName(QStringLiteral("pnlProdutos"));
    auto* fp = new QFormLayout(pnlProdutos);
    // Both fields were created elsewhere and are moved into this panel. Qt hides a widget when its
    // parent changes, hence the setVisible(true) after each move.
    nrdevolucao->setParent(pnlProdutos);
    nrdevolucao->setVisible(true);
    fp->addRow(QStringLiteral("Devolução Nr.:"), nrdevolucao);
    txtvlrdv->setParent(pnlProdutos);
    txtvlrdv->setReadOnly(true);
    txtvlrdv->setFocusPolicy(Qt::NoFocus);
    txtvlrdv->setVisible(true);
    fp->addRow(QStringLiteral("Valor devolução R$:"), txtvlrdv);
    auto* bp = new QHBoxLayout;
    btOkProdutos = botaoNomeado(pnlProdutos, "btOkProdutos", QStringLiteral("O&K"));
    btCancelarProdutos = botaoNomeado(pnlProdutos, "btCancelarProdutos", QStringLiteral("&Cancelar"));
    bp->addWidget(btOkProdutos);
    bp->addWidget(btCancelarProdutos);
    fp->addRow(bp);
    pnlProdutos->setVisible(false);
    paineis->insertWidget(paineis->count() - 1, pnlProdutos);

    rxdevolver->setEnabled(true);
    btdescontar->setEnabled(true);
    // Actions are matched by position, so the order of the menu entries decides what each one
    // starts.
    const QList<QAction*> dev = rxdevolver->menu()->actions();
    connect(dev[0], &QAction::triggered, this, &T_frmChequeCons::Devolver1Click);
    connect(dev[1], &QAction::triggered, this, &T_frmChequeCons::ConsultarDevolvidosClick);
    connect(dev[2], &QAction::triggered, this, &T_frmChequeCons::DevolverProdutosClick);
    const QList<QAction*> desc = btdescontar->menu()->actions();
    connect(desc[0], &QAction::triggered, this, [this] { descontarClick(false); });
    connect(desc[1], &QAction::triggered, this, [this] { descontarClick(true); });
    connect(btConfDevolucao, &QPushButton::clicked, this, [this] { btConfDevolucaoClick(); });
    connect(btCancelarDevolucao, &QPushButton::clicked, this, &T_frmChequeCons::btCancelarDevolucaoClick);
    connect(btOkDevolvidos, &QPushButton::clicked, this, &T_frmChequeCons::btOkDevolvidosClick);
    connect(btCancelarDevolvidos, &QPushButton::clicked, this, [this] {
        pnlDevolvidos->setVisible(false);
        habilitarBarra(true);
        DBGrid1->setFocus();
    });
    // The lookup runs when the operator leaves the number field, but not while the panel is
    // hidden: closing the panel can itself move the focus away, and that must not start a search.
    new ui::SaidaDoCampo(nrdevolucao, [this] {
        if (pnlProdutos->isVisible())
            nrdevolucaoExit();
    });
    connect(btOkProdutos, &QPushButton::clicked, this, [this] { btOkProdutosClick(); });
    connect(btCancelarProdutos, &QPushButton::clicked, this, &T_frmChequeCons::btCancelarProdutosClick);
}

// ---- Discount ----

void T_frmChequeCons::descontarClick(bool todos)
{
    // With no current row the id is 0, and verificarAbertura decides whether that matters. It is
    // told by its fourth argument whether one cheque or all the marked ones are to be discounted.
    const int linha = linhaAtual();
    const qint64 id = linha >= 0 ? lista().field(linha, QStringLiteral("id")).asInteger() : 0;
    banking::descontos::Recusa recusa;
    if (!ui::comErroMostrado([&] {
            recusa = banking::descontos::verificarAbertura(_dm6().ConnecDm6, glb_ip, lista().isEmpty(), !todos, id);
        }))
        return;
    // An empty text means no refusal; otherwise the refusal brings its own message type along.
    if (!recusa.texto.isEmpty()) {
        aviso(recusa.texto, recusa.tipo);
        return;
    }
    T_frmDescCheque f(this);
    // The form must know its mode and cheque before showModal starts it.
    f.DescontarTodos = todos ? 1 : 0;
    f.idCheque = id;
    // A cancelled form leaves the listing alone; an accepted one has it read again.
    if (f.showModal() == QDialog::Accepted)
        ui::comErroMostrado([this] { recarregar(); });
}

// ---- Returned unpaid ----

void T_frmChequeCons::Devolver1Click()
{
    // Shows the current cheque for confirmation, read anew from the table and not taken from the
    // listing, which may be out of date.
    const int linha = linhaAtual();
    const qint64 id = linha >= 0 ? lista().field(linha, QStringLiteral("id")).asInteger() : 0;
    devolucoes::Recusa recusa;
    DataSet atual;
    // Keeps a failed read apart from a refusal: a failure ends in the same message as a cheque
    // that no longer exists.
    bool lido = true;
    try {
        Connection& c = _dm6().ConnecDm6;
        recusa = devolucoes::verificarAbertura(c, glb_ip, lista().isEmpty(), id);
        if (recusa.texto.isEmpty())
            atual = c.select(QStringLiteral("select * from cheques where id = :id"), {{QStringLiteral("id"), id}});
    } catch (const DbError&) {
        lido = false;
    }
    // Must come before the test for an empty atual: after a refusal the cheque was never read, and
    // the operator would get the wrong message.
    if (lido && !recusa.texto.isEmpty()) {
        aviso(recusa.texto, recusa.tipo);
        return;
    }
    if (!lido || atual.isEmpty()) {
        aviso(QStringLiteral("Nenhum cheque selecionado! "), u'E');
        return;
    }
    habilitarBarra(false);
    // The confirmation works on this id and not on the current row, so it returns the cheque shown
    // in the panel even if the row changes.
    idDevolucao = id;
    auto txt = [&](const char* n) { return atual.field(QString::fromLatin1(n)).asString(); };
    lblDevolucao->setText(txt("cheque"));
    // Same order as the captions in prepararDevolucoes: a field moved here must be moved there
    // too.
    const QString textos[] = {txt("cliente"),
                              txt("cpf"),
                              txt("nomecheque"),
                              txt("cpfcheque"),
                              txt("banco"),
                              txt("agencia"),
                              atual.field(QStringLiteral("vencimento")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                              atual.field(QStringLiteral("valor")).asCurrency().format(u"#0.00"),
                              txt("documento")};
    for (int i = 0; i < 9; ++i)
        lblDevolver[i]->setText(textos[i]);
    pnlDevolucao->setVisible(true);
    pnlDevolucao->raise();
    // Delayed until the menu that opened the panel has given the focus back.
    QTimer::singleShot(0, btConfDevolucao, [this] { btConfDevolucao->setFocus(); });
}

// btConfDevolucaoClick also closes the panel through here, before it reports the result.
void T_frmChequeCons::btCancelarDevolucaoClick()
{
    pnlDevolucao->setVisible(false);
    habilitarBarra(true);
    DBGrid1->setFocus();
}

// Goes from the cheque's date through the rights to the question, and only then writes. A refusal
// on the way leaves the panel open, and true comes back only for a cheque really returned.
bool T_frmChequeCons::btConfDevolucaoClick()
{
    QDate data;
    if (!ui::comErroMostrado([&] {
            data = _dm6()
                       .ConnecDm6.scalar(QStringLiteral("select data from cheques where id = :id"),
                                         {{QStringLiteral("id"), idDevolucao}})
                       .toDate();
        }))
        return false;
    // Without rotcaixaadm only a cheque dated glb_data passes: on 10/03 a cheque of 09/03 is
    // refused. No release is offered here, unlike for the two rights below.
    if (!acesso::temDireito(QStringLiteral("rotcaixaadm")) && data != glb_data) {
        aviso(QStringLiteral("Cheque de movimentado já encerrado ! Somente pode ser devolvido pelo caixa"
                             " administrativo !"),
              u'C');
        return false;
    }
    // A user without the right can go on with a release. This right and the next are tested one
    // after the other, so a user lacking both needs two releases.
    if (!acesso::temDireito(QStringLiteral("vendevolucao")) &&
        !acesso::pedirLiberacao(QStringLiteral("vendevolucao"), QStringLiteral("Devolução de cheque")))
        return false;
    if (!acesso::temDireito(QStringLiteral("rotcheques")) &&
        !acesso::pedirLiberacao(QStringLiteral("rotcheques"), QStringLiteral("Devolução de cheque")))
        return false;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma devolução ?"), u'Q', {mbSim, mbNao}))
        return false;
    devolucoes::Resultado r;
    try {
        // The answer has two levels: an exception is a database failure, while devolvido false
        // means the statement ran but the cheque was no longer in a state to be returned.
        r = devolucoes::devolver(_dm6().ConnecDm6, sessaoAtual(), idDevolucao);
    } catch (const DbError& e) {
        // Nothing was written: the operator tries again or cancels.
        aviso(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(e), u'E');
        return false;
    }
    btCancelarDevolucaoClick();
    if (!r.devolvido) {
        // Another workstation returned it, or its deposit was undone, meanwhile.
        aviso(QStringLiteral("Cheque já foi devolvido!"), u'C');
        ui::comErroMostrado([this] { recarregar(); });
        return false;
    }
    aviso(QStringLiteral("Cheque devolvido com sucesso!"), u'I');
    // The result stays true even if the new listing fails, since the return is already done.
    ui::comErroMostrado([this] { Exibir(); });
    return true;
}

// ---- Returned cheques of a period ----

void T_frmChequeCons::ConsultarDevolvidosClick()
{
    // The suggested period is the month up to glb_data. addMonths keeps to the length of the
    // month: 31/03 gives 28/02, or 29/02 in a leap year.
    dtDevolvidosI->setDate(glb_data.addMonths(-1));
    dtDevolvidosF->setDate(glb_data);
    habilitarBarra(false);
    pnlDevolvidos->setVisible(true);
    pnlDevolvidos->raise();
    QTimer::singleShot(0, dtDevolvidosI, [this] { dtDevolvidosI->setFocus(); });
}

// Replaces the register's listing by the returned cheques of the period. The panel is not closed
// here, so another period can be tried; its cancel button closes it and enables the bar.
void T_frmChequeCons::btOkDevolvidosClick()
{
    TipoRel = QStringLiteral("- todos do período.");
    // Copied into locals because the query stored in consulta_ runs again later, when the operator
    // may have changed the dates, the CPF or the branch.
    const QDate i = dtDevolvidosI->date(), f = dtDevolvidosF->date();
    const QString cpf = txtcpf->text(), filial = cboFilial->currentText();
    ui::comErroMostrado([&] {
        // Read before consulta_ and the model are replaced: if it fails, the rows on screen and
        // the stored query still belong together.
        const banking::cheques::Listagem l = devolucoes::devolvidos(_dm6().ConnecDm6, i, f, cpf, filial);
        consulta_ = [i, f, cpf, filial] { return devolucoes::devolvidos(_dm6().ConnecDm6, i, f, cpf, filial).linhas; };
        modelo_->setDataSet(l.linhas);
        posicionarNoId(0);
        txtTotal->setText(l.total.format(u"##0.00"));
        txtQtd->setText(QString::number(l.quantidade).rightJustified(5, QLatin1Char('0')));
    });
    dataIni = i.toString(QStringLiteral("dd/MM/yyyy"));
    DataFin = f.toString(QStringLiteral("dd/MM/yyyy"));
    lblHeader->setText(QStringLiteral("Manutenção de Cheques") + TipoRel);
}

// ---- Settlement by a product return ----

void T_frmChequeCons::DevolverProdutosClick()
{
    // A right or a release opens the panel; without either nothing in the window has changed yet.
    if (!acesso::temDireito(QStringLiteral("vendevolucao")) &&
        !acesso::pedirLiberacao(QStringLiteral("vendevolucao"), QStringLiteral("Devolução de produtos")))
        return;
    // The value of the return is the total of the marked cheques, not an amount read from the
    // return itself.
    txtvlrdv->setText(TotalMarcados.format(u"##0.00"));
    habilitarBarra(false);
    // With the marking buttons off, the marked total cannot be changed through them while its copy
    // stands in txtvlrdv.
    for (QPushButton* b : {btMarca, btMarcaTodos, btDesmarcaTodos})
        b->setEnabled(false);
    // Stays off until nrdevolucaoExit has found the return.
    btOkProdutos->setEnabled(false);
    nrdevolucao->setEnabled(true);
    pnlProdutos->setVisible(true);
    pnlProdutos->raise();
    QTimer::singleShot(0, nrdevolucao, [this] {
        nrdevolucao->setFocus();
        nrdevolucao->selectAll();
    });
}

// Looks the number up and decides two things: whether OK is allowed, and whether the products go
// back to stock. An open return gives OK with baixarprodutos true; a closed one gives OK with it
// false; one that is not found leaves OK off.
void T_frmChequeCons::nrdevolucaoExit()
{
    const QString n = nrdevolucao->text().trimmed();
    // A lone 0 counts as no number and is not searched.
    if (n.isEmpty() || n == QLatin1String("0")) {
        btOkProdutos->setEnabled(false);
        return;
    }
    baixarprodutos = true;
    banking::depositos::Devolucao d;
    // After a failed search OK is off, so the flag just set cannot be used from this panel, and
    // closing the panel drops it.
    if (!ui::comErroMostrado([&] { d = banking::depositos::procurarDevolucao(_dm6().ConnecDm6, n); })) {
        btOkProdutos->setEnabled(false);
        return;
    }
    // Kept for btConfirmarDepositoClick, which hands it over in the DepositoCheques.
    vendedorDevolucao = d.vendedor;
    // A closed return is not a refusal: the operator is told and the method goes on, so the
    // cheques can still be settled without moving stock.
    if (d.finalizada) {
        baixarprodutos = false;
        aviso(QStringLiteral("Devolução já finalizada não retorna quantidades para o estoque !"), u'I');
    }
    if (!d.encontrada) {
        btOkProdutos->setEnabled(false);
        aviso(QStringLiteral("Devolução não encontrada  !"), u'I');
        return;
    }
    btOkProdutos->setEnabled(true);
    btOkProdutos->setFocus();
}

// Settles through the deposit's confirmation, where the filled nrdevolucao makes the account
// unnecessary. The enabled test covers calls that do not come from a click.
bool T_frmChequeCons::btOkProdutosClick()
{
    if (!btOkProdutos->isEnabled())
        return false;
    const bool feito = btConfirmarDepositoClick();
    // Must follow the confirmation, which still reads the number and the flag that this call
    // clears. It runs whatever the result, so a refusal or a No also closes the panel.
    btCancelarProdutosClick();
    return feito;
}

void T_frmChequeCons::btCancelarProdutosClick()
{
    // Hidden first, so that a focus change during the rest of this method does not trigger the
    // lookup in the exit handler.
    pnlProdutos->setVisible(false);
    // A number left behind would turn a later bank deposit into a settlement.
    if (!DevRecebimento)
        nrdevolucao->clear();
    // Clearing the number also drops the flag, but only if the text really changes. This line
    // covers a field already empty and a number kept under DevRecebimento.
    baixarprodutos = false;
    habilitarBarra(true);
    for (QPushButton* b : {btMarca, btMarcaTodos, btDesmarcaTodos})
        b->setEnabled(true);
    DBGrid1->setFocus();
}
