// Loyalty prizes and bonus postings: the rows of both redemption roads (expense and stock write-off),
// the clamp to zero, the quantity going below zero, the expense deleted giving back what was taken,
// a failure mid-redemption leaving nothing written; the proposed prize number; the bonus posting
// between cards and from "0"; the bonus list by the shared rule; the receipt and list text dumps.

#include "Fixture.h"
#include "cash/ExclusaoDespesa.h"
#include "customers/Bonus.h"
#include "customers/Premios.h"
#include "customers/screens/ImpressaoFidelidade.h"
#include "stock/Perdas.h"

using namespace clientes;
using namespace clientes_teste;

namespace premios_teste {

// Fixture for the prize and bonus tests. Its set-up leaves one expense account with a subaccount,
// one product and one customer holding 150.00 on the card. Helpers register a prize, build a
// redemption for it and read the customer's balance. The tests call the domain functions or drive
// a window, then read the rows back by SQL, so the expected figures follow from this starting
// state and from the rule of 10 points per 100.00.
class Premios : public ClientesTeste {
protected:
    void SetUp() override
    {
        ClientesTeste::SetUp();
        // Many checks below select from these tables with no where clause, so a row left by
        // another test would change their result.
        testkit::clearTables({"premios", "movdespesas", "despesas", "despesasub", "produtosperdas", "produtos",
                              "contdocs", "movcontasbanco", "movfuncionarios"});
        // Account 001 and subaccount 01 are the pair that resgate() fills in and that the window
        // tests pick in the combo boxes.
        c.exec(
            QStringLiteral("insert into despesas (conta, codigofilial, descricao) values ('001', '00001', 'BRINDES')"));
        c.exec(QStringLiteral("insert into despesasub (idconta, idsubconta, codigofilial, descricao, despesa) values "
                              "('001', '01', '00001', 'FIDELIDADE', 'S')"));
        // The only product in the table. Code 789 sends a prize down the stock road, while code
        // 000, used in the failure test, finds nothing here.
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, custo, precovenda) values "
                              "('789', '00001', 'CANECA', 7.5, 15)"));
        sessao.filial = QStringLiteral("00001");
        sessao.operador = QStringLiteral("ANA");
        sessao.estacao = QStringLiteral("10.0.0.1");
        sessao.tabelaProdutos = QStringLiteral("produtos");
        // 150.00 is worth 15 points by the rule. That is less than a prize of 20 points and more
        // than one of 10, which the tests use to reach both the clamped and the plain deduction.
        cli = cliente({{QStringLiteral("nome"), QStringLiteral("BIA")},
                       {QStringLiteral("valorcartaofidelidade"), QStringLiteral("150")}});
    }
    // Registers a prize and returns its row id, not its code. A linked product of "0" makes the
    // redemption post an expense, and a product code makes it write off stock. The quantity starts
    // at 0 unless given, so a first redemption leaves -1. The description goes in as "premio 1"
    // and the tests expect it back in upper case.
    qint64 premio(const char* codigo, const char* pontos, const char* custo, const char* vinculado = "0",
                  const char* quantidade = "0")
    {
        Premio p;
        p.codigo = QString::fromLatin1(codigo);
        p.descricao = QStringLiteral("premio ") + p.codigo;
        p.pontos = Currency::fromString(QString::fromLatin1(pontos));
        p.custo = Currency::fromString(QString::fromLatin1(custo));
        p.quantidade = Currency::fromString(QString::fromLatin1(quantidade));
        p.produtovinculado = QString::fromLatin1(vinculado);
        cadastrarPremio(c, p);
        // Must be read straight after the registration, since another insert on the same
        // connection would replace the id.
        return qint64(c.lastInsertId());
    }
    // Builds the redemption from the stored row instead of the Premio passed to premio(), so the
    // code under test sees the values as the table keeps them. The account and subaccount are
    // filled in for stock prizes too, where no expense may come of them.
    Resgate resgate(qint64 id)
    {
        Resgate r;
        r.premio = premioDaLinha(
            c.select(QStringLiteral("select * from premios where id = :i"), {{QStringLiteral("i"), id}}), 0);
        r.codigocliente = cli;
        r.cliente = QStringLiteral("BIA");
        r.conta = QStringLiteral("001");
        r.subconta = QStringLiteral("01");
        r.ip = sessao.estacao;
        return r;
    }
    // The cast fixes two decimals, so the balance can be compared as text: an empty card reads
    // "0.00".
    QString valor()
    {
        return s(QStringLiteral("select cast(valorcartaofidelidade as decimal(9,2)) from clientes where codigo = :c"),
                 {{QStringLiteral("c"), cli}});
    }
    // Stock write-off handed to resgatarPremio as a parameter. It turns the bonus into a loss of
    // one unit with type B. Because it is a parameter, the failure test can put a throwing one in
    // its place.
    BaixarEstoque estoque = [](Connection& con, const Sessao& se, const BaixaBonus& b) {
        estoque::lancarPerda(
            con, se, {b.produto, Currency::fromUnits(1), b.destino, b.codigocliente, b.cliente, QStringLiteral("B")});
    };
    // Value first, then points: each 100.00 on the card is worth 10 points. Turned round, a prize
    // of 20 points takes 20 / 10 * 100 = 200.00.
    RegraFidelidade regra{Currency::fromUnits(100), Currency::fromUnits(10)};
    Sessao sessao;
    qint64 cli = 0;
};

// Expense road with too little on the card. It keeps apart the prize's worth (200.00), what was
// really taken (150.00) and what the shop spent (35.50).
TEST_F(Premios, DespesaLimitaAZeroEDevolveOQueTirou)
{
    const qint64 id = premio("1", "20", "35.5");
    // 20 points at 100 per 10 are worth 200.00; the customer holds 150.00.
    const ResultadoResgate r = resgatarPremio(c, sessao, regra, resgate(id), estoque);
    EXPECT_EQ(r.abatimento, Currency::fromUnits(200));
    EXPECT_EQ(r.retirado, Currency::fromUnits(150));
    EXPECT_EQ(valor(), QStringLiteral("0.00"));
    // The quantity has no floor, unlike the balance: 0 - 1 is stored as -1.
    EXPECT_EQ(s(QStringLiteral("select cast(quantidade as decimal(9,2)) from premios")), QStringLiteral("-1.00"));
    // The expense is posted at the prize's cost, 35.50, and carries the 150.00 taken in a column
    // of its own, which the deletion below needs to restore the balance. The history joins
    // customer code, customer name, prize code and description; the one arg() call fills both
    // places marked %1.
    EXPECT_EQ(
        linhas(QStringLiteral("select cast(valor as decimal(9,2)), conta, subconta, sangria, codigocliente, "
                              "cast(valorbonificacaocliente as decimal(9,2)), historico from movdespesas")),
        QStringList({QStringLiteral("35.50 001 01 N %1 150.00 Premiação de cliente %1 BIA 1 PREMIO 1").arg(cli)}));
    // Deleting the expense gives back what was taken off, not the prize's whole value.
    EXPECT_EQ(cash::excluirLancamento(c, r.despesa, QStringLiteral("ANA"), QString()),
              cash::ResultadoExclusao::Excluido);
    // 0.00 + 150.00. Giving back the prize's worth would leave 200.00, more than the customer ever
    // had.
    EXPECT_EQ(valor(), QStringLiteral("150.00"));
}

// Stock road: the prize is linked to product 789, so the redemption records a loss and no expense.
TEST_F(Premios, EstoqueLancaPerdaDoTipoB)
{
    // Raised above the prize's 200.00 so that the clamp plays no part: 1000 - 200 = 800.
    c.exec(QStringLiteral("update clientes set valorcartaofidelidade = 1000 where codigo = :c"),
           {{QStringLiteral("c"), cli}});
    const qint64 id = premio("2", "20", "7.5", "789", "3");
    const ResultadoResgate r = resgatarPremio(c, sessao, regra, resgate(id), estoque);
    // An expense number of 0 tells the caller that no expense was posted.
    EXPECT_EQ(r.despesa, 0);
    EXPECT_EQ(valor(), QStringLiteral("800.00"));
    EXPECT_EQ(s(QStringLiteral("select cast(quantidade as decimal(9,2)) from premios")), QStringLiteral("2.00"));
    // The loss takes the name CANECA from the product row, not from the prize. Its destination is
    // the customer's code and name together, which is why the code appears twice in the expected
    // text.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, produto, cast(quantidade as decimal(9,2)), tipo, codigocliente, "
                                    "cliente, destino from produtosperdas")),
              QStringList({QStringLiteral("789 CANECA 1.00 B %1 BIA %1 BIA").arg(cli)}));
    // The redemption did carry an account and subaccount; the linked product alone decides the
    // road.
    EXPECT_EQ(s(QStringLiteral("select count(*) from movdespesas")), QStringLiteral("0"));
}

// The redemption must be all or nothing. Three failures are tried: the stock callback throws, the
// product does not exist, and the rule is empty. After them the balance, the quantity and the loss
// table must be as before.
TEST_F(Premios, FalhaNoMeioNaoDeixaNada)
{
    const qint64 id = premio("3", "10", "5", "789", "4");
    // Stands for the database giving up in the middle of the work; 1205 is MySQL's code for a lock
    // wait timeout. The exception has to reach the caller, not be swallowed.
    const BaixarEstoque falha = [](Connection&, const Sessao&, const BaixaBonus&) {
        throw DbError(1205, QStringLiteral("Lock wait timeout exceeded"));
    };
    EXPECT_THROW(resgatarPremio(c, sessao, regra, resgate(id), falha), DbError);
    // The prize is worth 100.00, so a deduction that was not undone would show 50.00 here.
    EXPECT_EQ(valor(), QStringLiteral("150.00"));
    // A quantity already lowered would read 3.00. The select has no filter and relies on this
    // being the only prize so far, so it has to stay ahead of the next registration.
    EXPECT_EQ(s(QStringLiteral("select cast(quantidade as decimal(9,2)) from premios")), QStringLiteral("4.00"));
    // A product missing from the branch's table fails the stock road the same way.
    const qint64 sem = premio("4", "10", "5", "000", "4");
    EXPECT_THROW(resgatarPremio(c, sessao, regra, resgate(sem), estoque), DbError);
    EXPECT_EQ(valor(), QStringLiteral("150.00"));
    // The rule not set refuses before anything changes.
    EXPECT_FALSE(abatimentoDoPremio(resgate(id).premio, RegraFidelidade{Currency::fromUnits(100), Currency()}));
    // An empty rule gives points no value, so the redemption throws instead of handing over the
    // prize for nothing.
    EXPECT_THROW(resgatarPremio(c, sessao, RegraFidelidade{}, resgate(id), estoque), DbError);
    // Covers all the attempts above at once: none of them may leave a loss row behind.
    EXPECT_EQ(s(QStringLiteral("select count(*) from produtosperdas")), QStringLiteral("0"));
}

// The proposal is one above the highest code, together with the code and description of that last
// prize.
TEST_F(Premios, NumeroProposto)
{
    // With no prizes at all the numbering starts at 1.
    EXPECT_EQ(proximoCodigo(c).codigo, QStringLiteral("1"));
    // Ten prizes are needed to tell numeric order from text order. As text "9" comes after "10",
    // so the last code would be 9 and the proposal 10, which is taken. The temporary byte array
    // lives until the call returns, and premio() copies its text.
    for (int i = 1; i <= 10; ++i)
        premio(QByteArray::number(i).constData(), "1", "1");
    const ProximoPremio p = proximoCodigo(c);
    EXPECT_EQ(p.codigo, QStringLiteral("11"));
    EXPECT_EQ(p.ultimoCodigo, QStringLiteral("10"));
    EXPECT_EQ(p.ultimaDescricao, QStringLiteral("PREMIO 10"));
}

// Posts document totals to a customer's card from the three states a document can be in here: card
// "0", another customer's card, and an empty mark. The chosen customer's balance runs 150, 240,
// 265 and stays at 265.
TEST_F(Premios, LancamentoDeBonusEntreCartoes)
{
    const qint64 outro = cliente({{QStringLiteral("nome"), QStringLiteral("CAIO")},
                                  {QStringLiteral("valorcartaofidelidade"), QStringLiteral("40")}});
    // The card column holds a customer code as text. Document 10 has "0", document 11 belongs to
    // CAIO, and document 12 has an empty mark.
    c.exec(QStringLiteral("insert into contdocs (documento, total, cartaofidelidade) values (10, 90, '0'), "
                          "(11, 25, :k), (12, 60, '')"),
           {{QStringLiteral("k"), QString::number(outro)}});
    // From "0": the chosen customer gains the total.
    EXPECT_EQ(situacaoBonus(documentoBonus(c, 10)), QStringLiteral("Cod. Cliente bonificado: 0"));
    EXPECT_EQ(lancarBonus(c, documentoBonus(c, 10), cli), ResultadoBonus::Lancado);
    // 150 + 90 from document 10; no other card loses anything.
    EXPECT_EQ(valor(), QStringLiteral("240.00"));
    // Between cards: the previous customer loses it.
    const DocumentoBonus d11 = documentoBonus(c, 11);
    EXPECT_EQ(lancarBonus(c, d11, cli), ResultadoBonus::Lancado);
    // 240 + 25 from document 11. CAIO goes from 40 to 15 by the same amount, so the move creates
    // no value.
    EXPECT_EQ(valor(), QStringLiteral("265.00"));
    EXPECT_EQ(s(QStringLiteral("select cast(valorcartaofidelidade as decimal(9,2)) from clientes where codigo = :c"),
                {{QStringLiteral("c"), outro}}),
              QStringLiteral("15.00"));
    // The same document read before the move: nothing moves twice.
    EXPECT_EQ(lancarBonus(c, d11, cli + 100), ResultadoBonus::DocumentoMudou);
    // Read afresh, the document already names this customer, so the refusal now has a different
    // reason.
    EXPECT_EQ(lancarBonus(c, documentoBonus(c, 11), cli), ResultadoBonus::MesmoCliente);
    // Never marked: only marked.
    EXPECT_EQ(situacaoBonus(documentoBonus(c, 12)), QStringLiteral("Doc. Não bonificado "));
    // The result is the same as for a real posting, though the balance does not move. A caller
    // cannot tell from it whether value was added.
    EXPECT_EQ(lancarBonus(c, documentoBonus(c, 12), cli), ResultadoBonus::Lancado);
    EXPECT_EQ(valor(), QStringLiteral("265.00"));
    EXPECT_EQ(linhas(QStringLiteral("select documento, cartaofidelidade from contdocs order by documento")),
              QStringList({QStringLiteral("10 %1").arg(cli), QStringLiteral("11 %1").arg(cli),
                           QStringLiteral("12 %1").arg(cli)}));
}

// Checks the points shown in the bonus list, its order and the marks it leaves. Customers with
// nothing on the card stay out of the list.
TEST_F(Premios, ListaDeBonusPelaRegraUnicaEMarcas)
{
    c.exec(QStringLiteral("update clientes set valorcartaofidelidade = 250, marcado = '' where codigo = :c"),
           {{QStringLiteral("c"), cli}});
    cliente({{QStringLiteral("nome"), QStringLiteral("DIA")},
             {QStringLiteral("valorcartaofidelidade"), QStringLiteral("350")},
             {QStringLiteral("codigofilial"), QStringLiteral("00001")}});
    // Starts out marked although the list will leave it out, to show that marking also clears old
    // marks.
    cliente({{QStringLiteral("nome"), QStringLiteral("ZERO")},
             {QStringLiteral("valorcartaofidelidade"), QStringLiteral("0")},
             {QStringLiteral("codigofilial"), QStringLiteral("00001")},
             {QStringLiteral("marcado"), QStringLiteral("X")}});
    // BIA was created in the set-up with no branch given. The list is asked for branch 00001, so
    // she would not be sure to appear without this.
    c.exec(QStringLiteral("update clientes set codigofilial = '00001'"));
    // Points go in whole steps of 10, with a half rounded to the even step: 350 / 100 = 3.5 gives
    // 4 steps and 40 points, 250 / 100 = 2.5 gives 2 steps and 20 points.
    const DataSet l = listaBonus(c, QStringLiteral("00001"), regra);
    QStringList t;
    for (int i = 0; i < l.recordCount(); ++i)
        t << l.field(i, QStringLiteral("nome")).asString() + QLatin1Char(' ') +
                 l.field(i, QStringLiteral("pontos")).asCurrency().toString(0);
    // 350 is 3.5 steps, rounded to 4; 250 is 2.5, rounded to 2 (as the look-up shows).
    EXPECT_EQ(t, QStringList({QStringLiteral("DIA 40"), QStringLiteral("BIA 20")}));
    marcarListados(c, QStringLiteral("00001"), l);
    // Listed customers end with X, and ZERO has lost the mark it started with. Its trailing space
    // is the separator before the empty column.
    EXPECT_EQ(linhas(QStringLiteral("select nome, marcado from clientes order by nome")),
              QStringList({QStringLiteral("BIA X"), QStringLiteral("DIA X"), QStringLiteral("ZERO ")}));
}

// Compares the printed list and receipt line by line as text, so a change to a column width or to
// the number of lines shows up here.
TEST_F(Premios, TextosDoReciboEDaLista)
{
    premio("1", "20", "35.5");
    premio("2", "5", "2");
    impressao_fidelidade::Cabecalho cab;
    cab.fantasia = QStringLiteral("LOJA");
    cab.operador = QStringLiteral("ANA");
    cab.titulo = QStringLiteral("TOLV.net");
    cab.versao = QStringLiteral("1.0");
    cab.filial = QStringLiteral("00001");
    // Date and time are fixed because the list prints them; with the real clock the heading could
    // not be compared.
    cab.dataTrabalho = QDate(2026, 12, 14);
    cab.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0));
    const DataSet lista = c.select(QStringLiteral("select * from premios order by codigo"));
    const QStringList pag = impressao_fidelidade::listaPremios(lista, 0, cab).pageLines(1);
    EXPECT_TRUE(pag.at(1).startsWith(QStringLiteral("LISTA DE PREMIOS"))) << pag.at(1).toStdString();
    EXPECT_TRUE(pag.at(1).endsWith(QStringLiteral("Hora:   10:30:00")));
    EXPECT_EQ(pag.at(4),
              QStringLiteral("[ COD- DESCRIÇÃO                                 ][  QTD.     ][ PONTOS        ]"));
    // Code and description take 11 characters and 42 spaces follow, so the quantity starts at
    // offset 53. It prints 0.00 because the prizes were registered without one.
    EXPECT_EQ(pag.at(6), QStringLiteral(" 1 PREMIO 1") + QString(42, u' ') + QStringLiteral("0.00      20.00"));
    EXPECT_EQ(pag.at(7), QStringLiteral(" 2 PREMIO 2") + QString(42, u' ') + QStringLiteral("0.00      5.00"));

    // Filled by hand with customer code 7. The expected receipt uses this code and name as given,
    // so no matching customer is registered.
    Resgate r;
    r.premio = premioDaLinha(lista, 0);
    r.codigocliente = 7;
    r.cliente = QStringLiteral("BIA");
    const QStringList rec = impressao_fidelidade::reciboPremio(r, cab, 2).pageLines(1);
    // An assertion that stops the test, because the lines below index up to 23 and at() must not
    // go past the end of the list.
    ASSERT_EQ(rec.size(), 27);
    EXPECT_EQ(rec.at(0), QStringLiteral(" LOJA  filial 00001"));
    EXPECT_EQ(rec.at(2), QStringLiteral(" VIA 1  - CLIENTE"));
    EXPECT_EQ(rec.at(5), QStringLiteral("  Cliente:7 BIA"));
    EXPECT_EQ(rec.at(6), QStringLiteral("  Premio :PREMIO 1"));
    EXPECT_EQ(rec.at(15), QStringLiteral(" VIA 2 - CAIXA"));
    EXPECT_EQ(rec.at(23), QStringLiteral(" assinatura do cliente"));
}

} // namespace premios_teste

#include "customers/screens/T_frmPremios.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>

namespace premios_teste {

// The whole redemption through the window: list, expense panel, confirmation, receipt preview, and
// then a second prize refused.
TEST_F(Premios, ResgatePelaJanelaComDespesaERecibo)
{
    testkit::Responder resp;
    direito("fidelizacao");
    parametro("valorbonificaocartaofidelidade", QStringLiteral("100"));
    parametro("pontuacaobonificacaocartaofidelidade", QStringLiteral("10"));
    glb_ip = QStringLiteral("10.0.0.1");
    // 300.00 is 30 points, enough for the prize of 20 and short of the one of 50.
    c.exec(QStringLiteral("update clientes set valorcartaofidelidade = 300 where codigo = :c"),
           {{QStringLiteral("c"), cli}});
    premio("1", "20", "35.5");
    premio("2", "50", "90"); // above the customer's points: not listed
    T_frmPremios f;
    // The customer and the points are handed over before the window is shown, since the list it
    // opens with is limited by those points.
    f.lblpontos->setText(QStringLiteral("30.00"));
    f.pnlbonus->setVisible(true);
    f.codigocliente = QString::number(cli);
    f.cliente = QStringLiteral("BIA");
    f.pontos = Currency::fromUnits(30);
    testkit::mostrar(f);
    EXPECT_EQ(f.lblCabecalho->text(), QStringLiteral("Premios"));
    ASSERT_EQ(f.lista().recordCount(), 1);
    // The header follows what the window does.
    testkit::clicar(f.btAlterar);
    EXPECT_EQ(f.lblCabecalho->text(), QStringLiteral("Prêmios - Alteração"));
    testkit::clicar(f.btCancelar);
    EXPECT_EQ(f.lblCabecalho->text(), QStringLiteral("Premios"));
    testkit::clicar(f.btNovo);
    EXPECT_EQ(f.lblCabecalho->text(), QStringLiteral("Prêmios - Cadastro"));
    testkit::clicar(f.btCancelar);
    // Opens the expense panel for the only prize listed, with the prize's cost as the proposed
    // value.
    testkit::clicar(f, QStringLiteral("Descontar Bônus"));
    ASSERT_TRUE(f.pnldesp->isVisible());
    EXPECT_EQ(f.lblvalor->text(), QStringLiteral("35.50"));
    testkit::escolherComMouse(f.cboconta, QStringLiteral("001"));
    testkit::escolherComMouse(f.cbosubconta, QStringLiteral("01"));
    // Answers are queued before the click, in the order the questions come, because the click
    // returns only after they have been dealt with.
    resp.answer(true); // confirm
    resp.answer(true); // print the receipt
    int previas = 0;
    resp.onDialog([&](QDialog&) {
        ++previas;
        return 0;
    });
    testkit::clicar(f, QStringLiteral("Confirmar"));
    EXPECT_EQ(resp.texts(), QStringList({QStringLiteral("Confirma bonificação do premio 'PREMIO 1' ?"),
                                         QStringLiteral("Imprimir recibo do prêmio ? ")}));
    EXPECT_EQ(previas, 1);
    // 30 - 20 points. The label follows the redemption without the window being opened again.
    EXPECT_EQ(f.lblpontos->text(), QStringLiteral("10.00"));
    EXPECT_FALSE(f.pnldesp->isVisible());
    // 300 - 200. Nothing is clamped this time, so the expense below records the full 200.00 as
    // taken.
    EXPECT_EQ(valor(), QStringLiteral("100.00"));
    EXPECT_EQ(linhas(QStringLiteral("select cast(valor as decimal(9,2)), cast(valorbonificacaocliente as decimal(9,2)) "
                                    "from movdespesas")),
              QStringList({QStringLiteral("35.50 200.00")}));
    // The points left do not reach the second prize: refused.
    resp.clear();
    // Raised so that the second prize gets into the list and can be picked. The refusal that
    // follows shows this field is not what the redemption trusts: 99999 would cover 50 points, but
    // the 100.00 left is worth 10.
    f.pontos = Currency::fromUnits(99999);
    f.txtPesquisa->setText(QStringLiteral("PREMIO 2"));
    f.txtPesquisaChange();
    testkit::clicar(f, QStringLiteral("Descontar Bônus"));
    EXPECT_EQ(resp.texts(), QStringList({QStringLiteral("Total de pontos do cliente insuficiente ! ")}));
}

} // namespace premios_teste

#include "customers/screens/T_FrmLancarBonus.h"

#include <QLineEdit>

namespace premios_teste {

// Moves a document's bonus from BIA to CAIO through the window, after a refused try with BIA
// herself.
TEST_F(Premios, LancamentoDeBonusPelaJanela)
{
    testkit::Responder resp;
    direito("fidelizacao");
    c.exec(QStringLiteral("insert into contdocs (documento, total, cartaofidelidade) values (20, 80, :k)"),
           {{QStringLiteral("k"), QString::number(cli)}});
    cliente({{QStringLiteral("nome"), QStringLiteral("CAIO")}});
    T_FrmLancarBonus f(20);
    testkit::mostrar(f);
    EXPECT_EQ(f.lblSituacao->text(), QStringLiteral("Cod. Cliente bonificado: %1").arg(cli));
    // The typing helper sends keys to whichever field has the focus, so the test stops here if
    // that is not the customer field.
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtCliente"));
    // The customer already on the document is refused.
    testkit::digitar(QStringLiteral("BIA"));
    testkit::tecla(Qt::Key_Tab);
    testkit::clicar(f, QStringLiteral("Lancar"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Bônus não pode ser lançado para o mesmo cliente já bonificado !"));
    f.txtCliente->setFocus();
    // Selected so that the typed name replaces BIA instead of being added to it.
    f.txtCliente->selectAll();
    testkit::digitar(QStringLiteral("CAIO"));
    testkit::tecla(Qt::Key_Tab);
    resp.answer(true);
    testkit::clicar(f, QStringLiteral("Lancar"));
    // The first text is the refusal already checked above; the rest are the question and the final
    // notice.
    EXPECT_EQ(resp.texts().mid(1),
              QStringList({QStringLiteral("Confirma o lançamento ? "), QStringLiteral("Bônus lançado !")}));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    // The document's 80.00 changes cards: BIA 150 - 80 = 70, CAIO 0 + 80 = 80.
    EXPECT_EQ(
        linhas(QStringLiteral("select nome, cast(valorcartaofidelidade as decimal(9,2)) from clientes order by nome")),
        QStringList({QStringLiteral("BIA 70.00"), QStringLiteral("CAIO 80.00")}));
}

} // namespace premios_teste

#include "customers/screens/T_frmRelBonus.h"
#include "customers/screens/T_frmconfigFidel.h"

namespace premios_teste {

// Saves the rule in one window and then sees the bonus list, and the prize window opened from it,
// work with that rule.
TEST_F(Premios, RegraPelaJanelaEListaDeBonus)
{
    testkit::Responder resp;
    direito("rotconf");
    direito("fidelizacao");
    {
        T_frmconfigFidel f;
        testkit::mostrar(f);
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtValor"));
        testkit::digitarEnter(QStringLiteral("100"));
        // Enter has moved the focus on to the points field; selecting its text makes the typed 10
        // replace what was there.
        f.txtPontos->selectAll();
        testkit::digitar(QStringLiteral("10"));
        testkit::clicar(f, QStringLiteral("Salvar"));
        EXPECT_EQ(resp.texts(), QStringList({QStringLiteral("Cofiguração salva !")}));
    }
    EXPECT_EQ(linhas(QStringLiteral("select cast(valorbonificaocartaofidelidade as decimal(9,2)), "
                                    "cast(pontuacaobonificacaocartaofidelidade as decimal(9,0)) from configfinanc")),
              QStringList({QStringLiteral("100.00 10")}));
    // 350 / 100 = 3.5 steps, rounded to 4, makes 40 points. That reaches the prize of 20 and not
    // the one of 45.
    c.exec(QStringLiteral("update clientes set valorcartaofidelidade = 350, codigofilial = '00001'"));
    premio("1", "20", "3");
    premio("2", "45", "3");
    resp.clear();
    T_frmRelBonus r;
    testkit::mostrar(r);
    ASSERT_EQ(r.lista().recordCount(), 1);
    EXPECT_EQ(r.lista().field(0, QStringLiteral("pontos")).asCurrency(), Currency::fromUnits(40));
    // Starts at -1 so that a dialog that never opened is not mistaken for one that listed no
    // prizes.
    int premiosVistos = -1;
    // The cast is unchecked and holds only because the button clicked below opens the prize
    // window. A different dialog arriving here would make it undefined behaviour.
    resp.onDialog([&](QDialog& d) {
        auto& p = static_cast<T_frmPremios&>(d);
        testkit::mostrar(p);
        premiosVistos = p.lista().recordCount(); // the prizes his 40 points reach
        EXPECT_EQ(p.lblpontos->text(), QStringLiteral("40.00"));
        return int(QDialog::Accepted);
    });
    testkit::clicar(r, QStringLiteral("Bonificar Cliente"));
    EXPECT_EQ(premiosVistos, 1);
    resp.answer(true);
    testkit::clicar(r, QStringLiteral("Marcar Todos"));
    EXPECT_EQ(s(QStringLiteral("select marcado from clientes")), QStringLiteral("X"));
}

} // namespace premios_teste

#include "core/DataModules.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/Servicos.h"
#include "fiscal/tests/CupomDepois.h"

namespace premios_teste {

// Redemption at a workstation with a fiscal printer: the receipt goes out as a report on the
// printer's tape.
TEST_F(Premios, RelatorioGerencialNaBematech)
{
    testkit::Responder resp;
    direito("fidelizacao");
    parametro("valorbonificaocartaofidelidade", QStringLiteral("100"));
    parametro("pontuacaobonificacaocartaofidelidade", QStringLiteral("10"));
    testkit::clearTables({"ecf"});
    glb_ip = QStringLiteral("10.0.0.1");
    devices::SimulatedFiscalPrinter& ecf = devices::fiscalPrinter(devices::Vendor::Bematech);
    // The simulated printer is reached by reference and outlives the test, so an earlier tape has
    // to be wiped before this one is searched.
    ecf.reset();
    c.exec(QStringLiteral("insert into ecf (id, modelo, pdv) values ('10.0.0.1', '1 - Bematech', 'S')"));
    // The row's id equals the workstation address set above. The data set is loaded by hand
    // because the window takes the printer's settings from the data module.
    _dm5().ClientDataSetECF = c.select(QStringLiteral("select * from ecf where id = '10.0.0.1'"));
    premio("1", "10", "12");
    T_frmPremios f;
    f.lblpontos->setText(QStringLiteral("15.00"));
    f.pnlbonus->setVisible(true);
    f.codigocliente = QString::number(cli);
    f.cliente = QStringLiteral("BIA");
    f.pontos = Currency::fromUnits(15);
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Descontar Bônus"));
    testkit::escolherComMouse(f.cboconta, QStringLiteral("001"));
    // One answer is enough here: the confirmation.
    resp.answer(true);
    testkit::clicar(f, QStringLiteral("Confirmar"));
    const QString fita = ecf.tapeText();
    EXPECT_TRUE(fita.contains(QStringLiteral("RETIRADA DE PREMIO - FIDELIDADE"))) << fita.toStdString();
    EXPECT_TRUE(fita.contains(QStringLiteral("Premiação de cliente %1 BIA").arg(cli))) << fita.toStdString();
    EXPECT_TRUE(fita.contains(QStringLiteral("  Premio :PREMIO 1"))) << fita.toStdString();
    // On the fiscal-printer road the expense panel stays open.
    EXPECT_TRUE(f.pnldesp->isVisible());
    // The prize of 10 points is worth 100.00, and 150 - 100 = 50.
    EXPECT_EQ(valor(), QStringLiteral("50.00"));
    // The report was closed: the next coupon sells.
    fiscaltest::venderCupomDepois(fiscal::servicos().impressora(), ecf);
    // The data module is shared by the whole process; left filled, it would make later tests
    // behave as if this station had a fiscal printer.
    _dm5().ClientDataSetECF = DataSet();
}

} // namespace premios_teste
