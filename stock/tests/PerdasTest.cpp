// Losses and donations: the rows written into a protocol (and the refusal once it is closed), the
// protocol closings through the product rows, and the protocol window driven as a person drives it:
// a protocol with its CFOP, a loss and a donation typed, closed and printed.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "products/Servicos.h"
#include "stock/Perdas.h"
#include "stock/ProtocoloPerdas.h"
#include "stock/Servicos.h"
#include "stock/screens/T_frmContPerdas.h"
#include "stock/screens/T_frmPerdasDoacoes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace perdas_test {

using namespace testkit;

// Gives the tests one small stock to start from and the helpers to act on it. SetUp empties the
// tables and refills them, so a test may read a table without a where clause and find just the
// rows it wrote itself. Module calls get their context from sessao(), while the windows are built
// without a session and depend on the globals set here.
class PerdasTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // These are the same settings the second connection gets in the two-connections test, so
        // both work on one database.
        definirConexao(testkit::databaseSettings());
        // Branch, operator and address repeat what sessao() returns. Change them together,
        // otherwise rows written through a window and rows written by a direct call would carry
        // different origins.
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("10.0.0.5");
        // A fixed day, unlike the date of the written rows: the tests compare that column with the
        // database's current_date, so this value must not be expected in it.
        glb_data = QDate(2026, 12, 14);
        // A table that a test writes to has to be in this list, because rows left by an earlier
        // test would break the unfiltered counts and selects below.
        testkit::clearTables(
            {"produtos", "produtosfilial", "produtosperdas", "contperdas", "nfoperacao", "senhas", "filiais"});
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values "
                              "('00001', 'MATRIZ', 'LOJA MATRIZ')"));
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, estperdas) values ('ANA', '00001', 'S')"));
        c.exec(QStringLiteral("insert into nfoperacao (codigo, descricao, tipo) values "
                              "('5927', 'BAIXA POR PERDA', 'S'), ('5910', 'DOACAO', 'S')"));
        // In both products the total equals shelves plus deposit (20 = 8 + 12 and 6 = 6 + 0), so
        // the expected figures after a closing can be worked out column by column. Product 11
        // starts with an empty deposit, which the window test uses to reach a negative one.
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras, "
                              "qtddeposito, custo, customedio, precovenda, grupo, fornecedor, ICMsST) values "
                              "('10', '00001', 'ARROZ 5KG', 20, 8, 12, 10, 9.5, 15, 'MERCEARIA', 'CEREAIS SA', 4),"
                              "('11', '00001', 'FEIJAO 1KG', 6, 6, 0, 4, 4, 7, 'MERCEARIA', '', 0)"));
        // The same code 10 exists in branch 00002 with other quantities (30 = 10 + 20) and in
        // another table. A closing that lowered the wrong branch's row would show up in the
        // comparison.
        c.exec(
            QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, quantidade, "
                           "qtdprateleiras, qtddeposito, custo) values ('10', '00002', 'ARROZ 5KG', 30, 10, 20, 10)"));
        // These hooks live outside the fixture and would keep what an earlier test assigned, so
        // they are set again before each test. The product chooser answers with an empty optional,
        // meaning that nothing was chosen, and no window has to be served for it.
        estoque::servicos().escolherOperacao = nullptr;
        produtos::servicos().escolherProduto = [](QWidget*, const produtos::OpcoesSeletor&) {
            return std::optional<DataSet>();
        };
    }
    // The product table is derived from the branch, so a session for 00002 is obtained by passing
    // the number alone and branch and table cannot drift apart.
    Sessao sessao(const QString& filial = QStringLiteral("00001")) const
    {
        Sessao s;
        s.filial = filial;
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.5");
        s.tabelaProdutos = tabelaProdutosDaFilial(filial);
        return s;
    }
    // The three quantities are taken as given, with no check that shelves and deposit add up to
    // the total; the bonus row in the closing test passes 1, 0, 0. A numero of 0 makes a row that
    // belongs to no protocol. Fields not set here, such as tipo and destino, keep their defaults.
    estoque::Perda perda(const QString& codigo, int q, int prat, int dep, qint64 numero) const
    {
        estoque::Perda p;
        p.codigo = codigo;
        p.quantidade = Currency::fromUnits(q);
        p.qtdprateleiras = Currency::fromUnits(prat);
        p.qtddeposito = Currency::fromUnits(dep);
        p.numero = numero;
        return p;
    }
    // The queries join their columns with concat_ws, which skips a null but keeps an empty string.
    // A null column therefore shortens the row, while an empty one shows as two bars in a row, as
    // in "P||".
    QStringList l(const QString& sql) { return linhas(c, sql); }
    Connection& c = testkit::db();
};

// Follows one protocol from opening to closing, then checks that the refusals after it leave the
// single row untouched.
TEST_F(PerdasTest, RowsOfAProtocolCopyTheProductAndStopOnceItIsClosed)
{
    const qint64 n = estoque::criarProtocolo(c, sessao(), QStringLiteral("5927"));
    EXPECT_EQ(l("select concat_ws('|', codigofilial, cfop, operador, ip, encerrada, data = current_date) from "
                "contperdas"),
              QStringList{"00001|5927|ANA|10.0.0.5|N|1"});
    // Only the code, the quantities, the number, the lot and the destination are given.
    // Description, prices, costs, group, supplier and ICMsST in the row read below must come from
    // the product, and the type P is the default.
    estoque::Perda p = perda(QStringLiteral("10"), 3, 2, 1, n);
    p.lote = QStringLiteral("L-77");
    p.destino = QStringLiteral("LIXO");
    EXPECT_EQ(estoque::lancar(c, sessao(), p), estoque::Lancamento::Lancado);
    EXPECT_EQ(l("select concat_ws('|', codigofilial, codigo, produto, quantidade, qtdprateleiras, qtddeposito, custo, "
                "preco, customedio, tipo, numero, lote, grupo, fornecedor, icmsst, destino, data = current_date) "
                "from produtosperdas"),
              QStringList{"00001|10|ARROZ 5KG|3.00|2.00|1.00|10.00000|15.00|9.50000|P|" + QString::number(n) +
                          "|L-77|MERCEARIA|CEREAIS SA|4.00|LIXO|1"});
    // The protocol is still open here, so the refusal can come only from code 99, which no table
    // holds.
    EXPECT_EQ(estoque::lancar(c, sessao(), perda(QStringLiteral("99"), 1, 1, 0, n)),
              estoque::Lancamento::ProdutoAusente);
    EXPECT_EQ(estoque::encerrarProtocolo(c, n), estoque::EncerramentoPerdas::Encerrado);
    // Closed: no row is written into it, none deleted from it.
    EXPECT_EQ(estoque::lancar(c, sessao(), perda(QStringLiteral("11"), 1, 1, 0, n)),
              estoque::Lancamento::ProtocoloFechado);
    // A number that has no header gets the same answer as a closed protocol, so a caller cannot
    // tell the two apart by this result.
    EXPECT_EQ(estoque::lancar(c, sessao(), perda(QStringLiteral("11"), 1, 1, 0, n + 50)),
              estoque::Lancamento::ProtocoloFechado);
    // Needs no filter because one row exists at this point; the refused calls above wrote nothing.
    const qint64 inc = c.scalar(QStringLiteral("select inc from produtosperdas")).toLongLong();
    EXPECT_FALSE(estoque::excluirItemProtocolo(c, n, inc));
    // lancarPerda reports the closed protocol by throwing, where lancar returns a status. Callers
    // of the two need different handling.
    EXPECT_THROW(estoque::lancarPerda(c, sessao(), perda(QStringLiteral("11"), 1, 1, 0, n)), DbError);
    // One count after all the refusals: it would be 0 if the deletion had gone through and more
    // than 1 if a refused row had been written.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from produtosperdas")).toInt(), 1);
}

// One closing to play through: the rows to enter and the stock expected afterwards in both
// branches. Both product tables are listed in full, so a case also proves which rows must stay as
// they were.
struct CasoEncerramento {
    const char* nome;
    std::vector<std::tuple<const char*, const char*, int, int, int>> itens; // branch, code, qty, shelves, deposit
    const char* filialProtocolo;
    QStringList produtos;       // head office: codigo|quantidade|qtdprateleiras|qtddeposito
    QStringList produtosFilial; // branch 00002
};

// Deriving from PerdasTest makes SetUp run before each case, so the quantities always start from
// 20, 6 and 30.
class EncerramentoTest : public PerdasTest, public ::testing::WithParamInterface<CasoEncerramento> {};

TEST_P(EncerramentoTest, ClosingLowersEachProductOnceByItsItems)
{
    const CasoEncerramento& k = GetParam();
    // The protocol belongs to the case's branch, while the closing below receives just the
    // connection and the number. The branch to lower must therefore be found from what is stored.
    const qint64 n = estoque::criarProtocolo(c, sessao(QString::fromLatin1(k.filialProtocolo)), QStringLiteral("5927"));
    // A refused row stops the test at once, because the stock figures checked later mean nothing
    // unless all the items were entered.
    for (const auto& [filial, codigo, q, prat, dep] : k.itens)
        ASSERT_EQ(estoque::lancar(c, sessao(QString::fromLatin1(filial)),
                                  perda(QString::fromLatin1(codigo), q, prat, dep, n)),
                  estoque::Lancamento::Lancado);
    // A bonus outside any protocol never moves stock.
    estoque::lancarPerda(c, sessao(), perda(QStringLiteral("10"), 1, 0, 0, 0));
    EXPECT_EQ(estoque::encerrarProtocolo(c, n), estoque::EncerramentoPerdas::Encerrado);
    // The cast gives the deposit a fixed two decimals, so it can be compared as text. Had the
    // bonus row been counted, product 10 in the first case would read 16.00 instead of 17.00.
    EXPECT_EQ(
        l("select concat_ws('|', codigo, quantidade, qtdprateleiras, cast(qtddeposito as decimal(12,2))) from produtos order by codigo"),
        k.produtos);
    EXPECT_EQ(
        l("select concat_ws('|', codigo, quantidade, qtdprateleiras, cast(qtddeposito as decimal(12,2))) from produtosfilial"),
        k.produtosFilial);
    EXPECT_EQ(c.scalar(QStringLiteral("select encerrada from contperdas")).toString(), QStringLiteral("S"));
}

// With two lines for product 10 the closing must take their sum: 20 - 3 - 4 = 13, shelves 8 - 2 -
// 4 = 2, deposit 12 - 1 - 0 = 11. Applying one line alone would leave 17 or 16. For branch 00002
// the result is 30 - 5 = 25, shelves 10 - 1 = 9 and deposit 20 - 4 = 16, with the head office
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Casos, EncerramentoTest,
    ::testing::Values(CasoEncerramento{"TresUnidades",
                                       {{"00001", "10", 3, 2, 1}},
                                       "00001",
                                       {"10|17.00|6.00|11.00", "11|6.00|6.00|0.00"},
                                       {"10|30.00|10.00|20.00"}},
                      CasoEncerramento{"DuasLinhasDeUmProduto",
                                       {{"00001", "10", 3, 2, 1}, {"00001", "10", 4, 4, 0}, {"00001", "11", 1, 1, 0}},
                                       "00001",
                                       {"10|13.00|2.00|11.00", "11|5.00|5.00|0.00"},
                                       {"10|30.00|10.00|20.00"}},
                      // A branch's protocol closed at the head office lowers the branch's rows.
                      CasoEncerramento{"ProtocoloDeOutraFilial",
                                       {{"00002", "10", 5, 1, 4}},
                                       "00002",
                                       {"10|20.00|8.00|12.00", "11|6.00|6.00|0.00"},
                                       {"10|25.00|9.00|16.00"}}),
    [](const ::testing::TestParamInfo<CasoEncerramento>& i) { return std::string(i.param.nome); });

// The closings run one after the other, not at the same moment. The second must see the state
// stored by the first and not lower the stock again: 20 - 3 = 17, where a second pass would give
// 14.
TEST_F(PerdasTest, OfTwoConnectionsClosingOneProtocolOneLowersTheStock)
{
    const qint64 n = estoque::criarProtocolo(c, sessao(), QStringLiteral("5927"));
    estoque::lancarPerda(c, sessao(), perda(QStringLiteral("10"), 3, 2, 1, n));
    Connection outra(QStringLiteral("outra"));
    outra.setSettings(testkit::databaseSettings());
    EXPECT_EQ(estoque::encerrarProtocolo(outra, n), estoque::EncerramentoPerdas::Encerrado);
    EXPECT_EQ(estoque::encerrarProtocolo(c, n), estoque::EncerramentoPerdas::NaoAberto);
    EXPECT_EQ(
        l("select concat_ws('|', quantidade, qtdprateleiras, cast(qtddeposito as decimal(12,2))) from produtos where codigo='10'"),
        QStringList{"17.00|6.00|11.00"});
    // A protocol without items stays open.
    const qint64 vazio = estoque::criarProtocolo(c, sessao(), QStringLiteral("5927"));
    // An empty protocol has its own result, distinct from NaoAberto, and its header must still
    // read N so that items can be entered later.
    EXPECT_EQ(estoque::encerrarProtocolo(c, vazio), estoque::EncerramentoPerdas::SemItens);
    EXPECT_EQ(estoque::protocoloPerdas(c, vazio).field(0, QStringLiteral("encerrada")).asString(), QStringLiteral("N"));
}

// The entry window, opened by "Incluir &Item", driven by keys: one item of the given type.
void digitarItem(QDialog& d, const QString& codigo, const QString& qtd, bool doacao, const QString& destino)
{
    // The cast to a reference throws if another dialog was opened, so the helper never types into
    // the wrong window.
    auto& w = dynamic_cast<T_frmPerdasDoacoes&>(d);
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    if (doacao)
        clicar(w.optDoacao);
    digitarEnter(codigo);
    // Just two descriptions are known here, so the helper works for codes 10 and 11; another code
    // needs its own text.
    EXPECT_EQ(w.lblProduto->text(),
              codigo == QLatin1String("10") ? QStringLiteral("ARROZ 5KG") : QStringLiteral("FEIJAO 1KG"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtQtd"));
    digitarEnter(qtd);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtprat"));
    // The whole quantity is first proposed for the shelves: typing 3 shows 3.00.
    EXPECT_EQ(w.txtprat->text(), qtd + QStringLiteral(".00"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtdep"));
    digitarEnter(QStringLiteral("1"));
    // One unit put in the deposit is taken off the shelves, so 3 becomes 2.00 and the parts still
    // add up to the total.
    EXPECT_EQ(w.txtprat->text(), QString::number(qtd.toInt() - 1) + QStringLiteral(".00"));
    digitarEnter(destino);
    clicar(w, QStringLiteral("&Incluir"));
}

// The message texts, the focus and the stored rows are checked along the way, since each step
// needs the state left by the one before: a CFOP before the number, a number before the items, a
// closing before the printing.
TEST_F(PerdasTest, AProtocolWithALossAndADonationIsClosedAndPrinted)
{
    Responder r;
    T_frmContPerdas w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCFOP"));
    clicar(w, QStringLiteral("&Nova"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Primeiro escolha um CFOP"));
    clicarEm(w.txtCFOP);
    digitar(QStringLiteral("5927"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(w.txtOperacao->text(), QStringLiteral("BAIXA POR PERDA"));
    clicar(w, QStringLiteral("&Nova"));
    const QString n = c.scalar(QStringLiteral("select numero from contperdas")).toString();
    EXPECT_EQ(w.txtNumero->text(), n);
    EXPECT_FALSE(w.chkEncerrada->isChecked());

    // The handler and both answers are set up before the click, because the click opens the dialog
    // and the questions come up while it is still running. The answers must be in the order of the
    // questions.
    r.onDialog([](QDialog& d) {
        digitarItem(d, QStringLiteral("10"), QStringLiteral("3"), false, QString());
        return d.result();
    });
    r.answer(true);  // "Confirma ?"
    r.answer(false); // "Item lançado! Deseja incluir mais?"
    clicar(w, QStringLiteral("Incluir Item"));
    r.onDialog([](QDialog& d) {
        digitarItem(d, QStringLiteral("11"), QStringLiteral("2"), true, QStringLiteral("CRECHE AMIGA"));
        return d.result();
    });
    r.answer(true);
    r.answer(false);
    clicar(w, QStringLiteral("Incluir Item"));
    // The loss has an empty destination, hence the two bars after P. The quantities are 3 = 2 + 1
    // and 2 = 1 + 1, as split by the helper.
    EXPECT_EQ(l("select concat_ws('|', codigo, quantidade, qtdprateleiras, qtddeposito, tipo, destino, numero) from "
                "produtosperdas order by inc"),
              (QStringList{"10|3.00|2.00|1.00|P||" + n, "11|2.00|1.00|1.00|D|CRECHE AMIGA|" + n}));

    clicar(w, QStringLiteral("Imprimir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Este portocolo só pode ser impresso se estiver encerrado."));
    clicar(w, QStringLiteral("&Encerrar protocolo"));
    EXPECT_TRUE(w.chkEncerrada->isChecked());
    EXPECT_FALSE(w.btnIncluir->isEnabled());
    // Product 11 goes from 6 to 4 and its shelves from 6 to 5, while the deposit goes from 0 to
    // -1.00: the closing subtracts each part as it was entered, even below zero.
    EXPECT_EQ(
        l("select concat_ws('|', codigo, quantidade, qtdprateleiras, cast(qtddeposito as decimal(12,2))) from produtos order by codigo"),
        (QStringList{"10|17.00|6.00|11.00", "11|4.00|5.00|-1.00"}));

    QStringList pagina;
    r.onDialog([&](QDialog& d) {
        // The page is copied into a variable of the test, so its lines can be checked after the
        // preview has closed.
        pagina = dynamic_cast<report::PreviewWindow&>(d).document().textPages.front();
        return int(QDialog::Rejected);
    });
    clicar(w, QStringLiteral("Imprimir"));
    ASSERT_GE(pagina.size(), 13);
    EXPECT_TRUE(pagina[1].startsWith(QStringLiteral("Protocolo de Perda / Doação de Mercadoria Número:") + n));
    EXPECT_TRUE(pagina[3].startsWith(QStringLiteral("CFOP:5927 - BAIXA POR PERDA")));
    EXPECT_EQ(pagina[8], QStringLiteral(" 10    ARROZ 5KG                         3.00"));
    EXPECT_EQ(pagina[9], QStringLiteral(" 11    FEIJAO 1KG                        2.00"));
    EXPECT_EQ(pagina[12], QStringLiteral("_________________________          ____________________________"));
}

// The closing is done through the module before the window exists, so the window has to learn the
// state from the stored header.
TEST_F(PerdasTest, ANumberWithoutHeaderIsRefusedAndAClosedProtocolOnlyPrints)
{
    const qint64 n = estoque::criarProtocolo(c, sessao(), QStringLiteral("5927"));
    estoque::lancarPerda(c, sessao(), perda(QStringLiteral("10"), 1, 1, 0, n));
    ASSERT_EQ(estoque::encerrarProtocolo(c, n), estoque::EncerramentoPerdas::Encerrado);
    Responder r;
    T_frmContPerdas w;
    mostrar(w);
    clicarEm(w.txtNumero);
    digitarEnter(QString::number(n + 9));
    EXPECT_EQ(r.lastText(), QStringLiteral("Protocolo não encontrado !"));
    EXPECT_EQ(w.txtNumero->text(), QString());
    EXPECT_FALSE(w.btnIncluir->isEnabled());
    // Typed without a new click: the check also relies on the focus staying in the number box
    // after the refusal.
    digitarEnter(QString::number(n));
    EXPECT_TRUE(w.chkEncerrada->isChecked());
    for (QPushButton* b : {w.btnIncluir, w.btnExcluir, w.btnFinalizar})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(w.gridItens->model()->rowCount(), 1);
}

TEST_F(PerdasTest, TheEntryRefusesWithItsTexts)
{
    struct Caso {
        QString numero, codigo, qtd;
        bool doacao;
        QString esperado;
    };
    // Each case breaks one rule: no quantity, no protocol number (empty or 0), 21 where the stock
    // has 20, and a donation without destination.
    const Caso casos[] = {
        {QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("0"), false,
         QStringLiteral("Digite uma quantidade.")},
        {QString(), QStringLiteral("10"), QStringLiteral("1"), false, QStringLiteral("Crie um número antes")},
        {QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("1"), false, QStringLiteral("Crie um número antes")},
        {QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("21"), false,
         QStringLiteral("Quantidade digitada excede a quantidade existente !")},
        {QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("2"), true,
         QStringLiteral("Digite o destino do produto ! ")},
    };
    for (const Caso& k : casos) {
        // A new Responder and a new window for each case, so a text from the previous one cannot
        // satisfy the check.
        Responder r;
        T_frmPerdasDoacoes w;
        w.NumeroPerda = k.numero;
        mostrar(w);
        if (k.doacao)
            clicar(w.optDoacao);
        digitarEnter(k.codigo);
        digitarEnter(k.qtd);
        clicar(w, QStringLiteral("&Incluir"));
        // Looks through all the texts rather than the last, so the expected one may appear at any
        // step, even before the click on the button.
        EXPECT_TRUE(r.texts().contains(k.esperado)) << r.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from produtosperdas")).toInt(), 0);
    // A code unknown to the branch.
    Responder r;
    T_frmPerdasDoacoes w;
    mostrar(w);
    digitarEnter(QStringLiteral("99"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Código não encontrado !! !"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
}

// Fills the fields directly, with no focus or key events, so lancar has to work from the field
// contents alone. NumeroPerda is not set and the row gets number 0; the type is the letter passed
// in.
TEST_F(PerdasTest, LancarOnAWindowNeverShownWritesTheRowAlone)
{
    Responder r;
    T_frmPerdasDoacoes w;
    w.txtcodigo->setText(QStringLiteral("10"));
    w.txtQtd->setText(QStringLiteral("1"));
    w.codigocliente = QStringLiteral("12");
    w.cliente = QStringLiteral("MARIA");
    w.txtDestino->setText(QStringLiteral("12 MARIA"));
    EXPECT_TRUE(w.lancar(QStringLiteral("B")));
    EXPECT_TRUE(r.texts().isEmpty());
    EXPECT_EQ(l("select concat_ws('|', tipo, quantidade, numero, codigocliente, cliente, destino) from produtosperdas"),
              QStringList{"B|1.00|0|12|MARIA|12 MARIA"});
}

} // namespace perdas_test
