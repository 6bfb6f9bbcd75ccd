// The card receivables: the default list and its total, the quick search and the filter, the fee of
// mixed brands following a corrected brand, the register driven by keys and clicks, the receipt's
// preset road, and the printed list.

#include "banking/Marcas.h"
#include "banking/MovCartoes.h"
#include "banking/screens/Relatorios.h"
#include "banking/screens/T_frmMovCartoes.h"
#include "banking/tests/Apoio.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

using namespace testkit;
using banking::Recebiveis;
namespace cartoes = banking::cartoes;

// Checks the card receivables from the query functions up to the form and the printed list. SetUp
// stores six receivables through cartao(), with due dates counted from the server's today, and the
// tests compare sorted card numbers and exact totals with that set. The form's tests act through
// its widgets and handlers, then read the table to see which marks were stored. A mark belongs to
// a row and carries a workstation's ip, so a test that marks depends on the ip it acts under.
// Changing one row of SetUp shifts the totals expected in several tests.
class MovCartoesTest : public bankingtest::BancoTest {
public:
    void SetUp() override
    {
        BancoTest::SetUp();
        // Today is asked of the database rather than the test machine's clock, so the day offsets
        // below count from the server's own date.
        hoje = c.scalar(QStringLiteral("select current_date")).toDate();
        // The rates are percentages: 100 by VISA costs 2.50 and 200 by MASTER costs 6.00.
        c.exec(QStringLiteral("insert into cartoes (codigofilial, descricao, taxaadministracao) values"
                              " ('00001', 'VISA', 2.5), ('00001', 'MASTER', 3)"));
        // The seventh argument is the due date in days from today. The open rows of branch 00001
        // add up to 100 + 200 + 50 + 40 = 390, of which 350 is due by today.
        cartao("00001", "VISA", "1234", 10, "JOAO", "100", -2, "N");
        cartao("00001", "MASTER", "1299", 11, "MARIA", "200", 0, "N");
        cartao("00001", "ELO", "5555", 12, "ANA", "50", -1, "N");    // a brand without a cartoes row
        cartao("00001", "VISA", "1200", 13, "PEDRO", "40", 15, "N"); // not due yet
        cartao("00001", "VISA", "7777", 14, "JOAO", "25", -9, "S");  // deposited
        cartao("00002", "VISA", "1288", 15, "BIA", "60", -1, "N");   // another branch
    }
    // The entry date falls 30 days before the due date, so dias = -2 gives a row entered 32 days
    // ago. :venc also fills datadeposito, even where depositado is 'N': only depositado tells the
    // two kinds of row apart here.
    void cartao(const char* filial, const char* marca, const char* numero, int doc, const char* nome, const char* valor,
                int dias, const char* depositado)
    {
        c.exec(QStringLiteral("insert into movcartoes (codigofilial, cartao, numero, documento, nome, valor, data,"
                              " vencimento, depositado, datadeposito) values (:f, :m, :n, :d, :nome, :v, :data, :venc,"
                              " :dep, :venc)"),
               {{QStringLiteral("f"), QString::fromLatin1(filial)},
                {QStringLiteral("m"), QString::fromLatin1(marca)},
                {QStringLiteral("n"), QString::fromLatin1(numero)},
                {QStringLiteral("d"), doc},
                {QStringLiteral("nome"), QString::fromLatin1(nome)},
                {QStringLiteral("v"), QString::fromLatin1(valor)},
                {QStringLiteral("data"), hoje.addDays(dias - 30)},
                {QStringLiteral("venc"), hoje.addDays(dias)},
                {QStringLiteral("dep"), QString::fromLatin1(depositado)}});
    }
    // Sorting makes the comparison independent of the order a query returns, and a row listed
    // twice would show as a repeated number.
    static QString numeros(const DataSet& d)
    {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("numero")).asString();
        l.sort();
        return l.join(QLatin1Char(','));
    }
    QDate hoje;
};

TEST_F(MovCartoesTest, ListasETotais)
{
    struct Caso {
        const char* nome;
        std::function<cartoes::Listagem()> listar;
        const char* linhas;
        const char* total;
    };
    // Returns a search to be run later, when the loop reaches its case. The parameters are
    // captured by copy because they no longer exist by then.
    auto pesquisa = [this](cartoes::Opcao o, const char* texto, bool automatica, bool naoDep, QList<qint64> docs = {}) {
        return [=, this] {
            cartoes::Pesquisa p;
            p.opcao = o;
            p.texto = QString::fromLatin1(texto);
            p.automatica = automatica;
            p.naoDepositados = naoDep;
            p.documentos = docs;
            return cartoes::pesquisar(c, p);
        };
    };
    // The base range covers the entry date of each row from SetUp, the oldest being 39 days back.
    // The adjustment runs last, so a case can replace the dates as well as add conditions.
    auto filtro = [this](std::function<void(cartoes::Filtro&)> ajuste) {
        return [=, this] {
            cartoes::Filtro f;
            f.dataI = hoje.addDays(-60);
            f.dataF = hoje.addDays(60);
            ajuste(f);
            return cartoes::filtrar(c, f);
        };
    };
    // Each total can be traced to SetUp: the prefix "12" finds 40 + 100 + 60 + 200 = 400 over both
    // branches. Document 10 with {12, 14} gives 100 + 50, since 14 is already deposited and the
    // search asks for open rows. "JO" matches two rows by name, but one of them is deposited.
    const std::vector<Caso> casos = {
        // The list holds the due ones; the total every open receivable of the branch.
        {"padrão", [this] { return cartoes::padrao(c, QStringLiteral("00001")); }, "1234,1299,5555", "390.00"},
        {"número exato", pesquisa(cartoes::Opcao::Cartao, "1234", false, true), "1234", "100.00"},
        {"número pelo começo, todas as filiais", pesquisa(cartoes::Opcao::Cartao, "12", true, true),
         "1200,1234,1288,1299", "400.00"},
        {"depositados também", pesquisa(cartoes::Opcao::Cartao, "7777", false, false), "7777", "25.00"},
        {"documento e os do recebimento", pesquisa(cartoes::Opcao::Documento, "10", false, true, {12, 14}), "1234,5555",
         "150.00"},
        {"nome", pesquisa(cartoes::Opcao::Nome, "JO", false, true), "1234", "100.00"},
        {"filtro a receber por lançamento", filtro([](cartoes::Filtro&) {}), "1200,1234,1288,1299,5555", "450.00"},
        {"filtro recebidos", filtro([](cartoes::Filtro& f) { f.recebidos = true; }), "7777", "25.00"},
        {"filtro filial e bandeira", filtro([](cartoes::Filtro& f) {
             // The branch is given as its code followed by a name, and still selects the rows of
             // 00001.
             f.filial = QStringLiteral("00001 MATRIZ");
             f.cartao = QStringLiteral("VISA");
         }),
         "1200,1234", "140.00"},
        {"filtro por vencimento", filtro([this](cartoes::Filtro& f) {
             // Both ends of the range count: 1299 is due today, 5555 and 1288 yesterday, giving
             // 200 + 50 + 60 = 310. 1234, due two days ago, falls just outside.
             f.coluna = cartoes::DataFiltro::Vencimento;
             f.dataI = hoje.addDays(-1);
             f.dataF = hoje;
         }),
         "1288,1299,5555", "310.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const cartoes::Listagem l = k.listar();
        EXPECT_EQ(numeros(l.linhas), QString::fromLatin1(k.linhas));
        EXPECT_EQ(l.total.toString(2), QString::fromLatin1(k.total));
    }
    // "Somente marcados": every workstation's marks of the branch, nothing else applied.
    c.exec(QStringLiteral("update movcartoes set marcado = 'X', ip = 'outra' where numero in ('7777', '1288')"));
    // 7777 is deposited, yet it is listed although recebidos is not set, and "Todas" lets 1288 of
    // the other branch in. filtro() only builds the query, so the closing parentheses run it.
    const cartoes::Listagem m = filtro([](cartoes::Filtro& f) {
        f.somenteMarcados = true;
        f.filial = QStringLiteral("Todas");
    })();
    EXPECT_EQ(numeros(m.linhas), QStringLiteral("1288,7777"));
}

// The fee of mixed brands, each by its row's brand (none for a brand without a cartoes row), follows a
// brand corrected after the mark.
TEST_F(MovCartoesTest, TaxaDeBandeirasMisturadas)
{
    const QString ip = QStringLiteral("10.0.0.1");
    const DataSet l = cartoes::padrao(c, QStringLiteral("00001")).linhas;
    QList<qint64> ids;
    for (int i = 0; i < l.recordCount(); ++i)
        ids << l.field(i, QStringLiteral("id")).asInteger();
    // One row is marked beforehand so that marking the whole list meets a row already marked. The
    // count returned is still 3, and the mark is not undone.
    banking::alternarMarca(c, Recebiveis::Cartoes, ip, ids[0]);
    EXPECT_EQ(banking::marcarTodos(c, Recebiveis::Cartoes, ip, ids, false), 3);
    banking::TotaisMarcados t = banking::totaisMarcados(c, Recebiveis::Cartoes, ip);
    EXPECT_EQ(t.valor.toString(2), QStringLiteral("350.00")); // each row once
    EXPECT_EQ(t.segundo.toString(2), QStringLiteral("8.50")); // 2.5 + 6 + 0
    const qint64 elo = c.scalar(QStringLiteral("select id from movcartoes where cartao = 'ELO'")).toLongLong();
    cartoes::alterarBandeira(c, elo, QStringLiteral("VISA"));
    t = banking::totaisMarcados(c, Recebiveis::Cartoes, ip);
    // The corrected row now pays the VISA rate: 50 at 2.5% is 1.25, so 8.50 becomes 9.75 without
    // marking again.
    EXPECT_EQ(t.segundo.toString(2), QStringLiteral("9.75"));
    EXPECT_EQ(cartoes::bandeiras(c), (QStringList{QStringLiteral("MASTER"), QStringLiteral("VISA")}));
}

// The register from the main window, driven by keys and clicks: the default list, F2 and a double
// click, "Marcar todos", the brand panel, "Desmarca Todos".
TEST_F(MovCartoesTest, JanelaPeloTeclado)
{
    // This row belongs to the other branch and is not in the default list, so the zero count below
    // shows that opening the form clears the workstation's marks beyond the rows it lists.
    c.exec(QStringLiteral("update movcartoes set marcado = 'X', ip = '10.0.0.1' where numero = '1288'"));
    // Declared before the form, so it outlives it and can take the messages of the form's whole
    // life.
    Responder r;
    T_frmMovCartoes w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCartao"));
    EXPECT_EQ(numeros(w.lista()), QStringLiteral("1234,1299,5555"));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("R$390.00"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from movcartoes where marcado = 'X'")), 0); // its own, cleared
    EXPECT_TRUE(w.rxdepositar->isEnabled());

    // Focus starts in txtCartao. The click moves it to the grid, so that F2 acts on the current
    // row.
    clicarEm(w.DBGrid1);
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0)); // 1234, VISA 100
    tecla(Qt::Key_F2);
    EXPECT_EQ(w.lbltotalmarcados->text(), QStringLiteral("R$100.00"));
    EXPECT_EQ(w.TotalTaxaAdm, Currency::fromString(u"2.5"));
    // 1234 already carries its mark from F2 and is counted again among the 3. The label is
    // compared as exact text, and this path writes it without the "R$" that F2 gives.
    clicar(w, QStringLiteral("Marcar todos"));
    EXPECT_EQ(r.lastText(), QStringLiteral("3 registros marcados."));
    EXPECT_EQ(r.messages().back().tipo, QChar(u'!'));
    EXPECT_EQ(w.lbltotalmarcados->text(), QStringLiteral("350.00"));
    EXPECT_EQ(w.TotalTaxaAdm, Currency::fromString(u"8.5"));

    // The ELO row gets its brand corrected: its fee follows.
    for (int i = 0; i < w.lista().recordCount(); ++i)
        if (w.lista().field(i, QStringLiteral("cartao")).asString() == QLatin1String("ELO"))
            w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(i, 0));
    // The panel works on the row made current by the loop above, which takes a row of lista() and
    // a row of the grid's model to have the same index. The grid stays disabled while the panel is
    // open.
    clicar(w, QStringLiteral("Alterar bandeira"));
    EXPECT_EQ(w.Label13->text(), QStringLiteral("ELO"));
    EXPECT_FALSE(w.DBGrid1->isEnabled());
    // No brand is chosen yet, so the click only brings the message and the panel stays open for
    // the next attempt.
    clicar(w.btAlteraBandeira);
    EXPECT_EQ(r.lastText(), QStringLiteral("Selecione um cartão !"));
    escolherComMouse(w.ComboCartao, QStringLiteral("MASTER"));
    clicar(w.btAlteraBandeira);
    EXPECT_FALSE(w.pnlAltBandeira->isVisible());
    EXPECT_TRUE(w.DBGrid1->isEnabled());
    EXPECT_EQ(n(QStringLiteral("select count(*) from movcartoes where cartao = 'ELO'")), 0);
    // The corrected row pays the MASTER rate, 50 at 3% = 1.50, so the fee is 2.50 + 6.00 + 1.50 =
    // 10.
    EXPECT_EQ(w.TotalTaxaAdm, Currency::fromString(u"10"));

    clicar(w, QStringLiteral("Desmarca Todos"));
    EXPECT_EQ(r.lastText(), QStringLiteral("3 registros desmarcados."));
    EXPECT_EQ(w.lbltotalmarcados->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(w.TotalTaxaAdm.isZero());

    // Quick search by number, typed digits only.
    clicarEm(w.txtCartao);
    // The letter is dropped as it is typed, leaving "12".
    digitar(QStringLiteral("1a2"));
    EXPECT_EQ(w.txtCartao->text(), QStringLiteral("12"));
    // Ticking the box from code leaves the focus in txtCartao, so the next digit makes "129" and
    // the list follows with no button pressed. Only 1299 begins that way.
    w.chkBuscaAut->setChecked(true);
    digitar(QStringLiteral("9"));
    EXPECT_EQ(numeros(w.lista()), QStringLiteral("1299"));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("R$200.00"));
}

// The customer receipt's road: its documents listed and marked with this workstation's key before the
// form is shown, and still marked after it closes; an earlier mark of the workstation is gone.
TEST_F(MovCartoesTest, PresetDoRecebimento)
{
    // This row is outside the documents asked for below, so its mark has to be gone at the end.
    c.exec(QStringLiteral("update movcartoes set marcado = 'X', ip = '10.0.0.1' where numero = '1200'"));
    Responder r;
    T_frmMovCartoes w;
    // The caller's steps go in this order: the fields first, then the search by document, then
    // marking, which takes the rows the search has listed. Document 10 comes from the text box and
    // 12 from DocsRecebimento.
    w.DevRecebimento = true;
    w.baixarprodutos = false;
    w.Optseleciona->button(1)->setChecked(true);
    w.txtCartao->setText(QStringLiteral("10"));
    w.DocsRecebimento = {12};
    w.btselecionaClick();
    w.btMarcaTodosClick();
    mostrar(w);
    // Showing the form has neither reloaded the default list, which would add 1299, nor cleared
    // the marks.
    EXPECT_EQ(numeros(w.lista()), QStringLiteral("1234,5555"));
    w.reject();
    // The total, 100 + 50, is still readable from the form after it closes.
    EXPECT_EQ(w.TotalMarcados, Currency::fromUnits(150));
    EXPECT_EQ(s(QStringLiteral("select group_concat(numero order by numero) from movcartoes where marcado = 'X' and"
                               " ip = '10.0.0.1'")),
              QStringLiteral("1234,5555"));
    // Marking all on this road shows no message, unlike the button in the keyboard test.
    EXPECT_TRUE(r.texts().isEmpty());
}

TEST_F(MovCartoesTest, RelatorioDeCartoes)
{
    // Sixty more rows of 10, due yesterday, push the list onto a second page: 63 rows are due by
    // now.
    for (int i = 0; i < 60; ++i)
        cartao("00001", "VISA", QByteArray::number(9000 + i).constData(), 100 + i, "CLIENTE", "10", -1, "N");
    const cartoes::Listagem l = cartoes::padrao(c, QStringLiteral("00001"));
    banking::CabecalhoRelatorio k;
    k.fantasia = QStringLiteral("LOJA MODELO");
    k.operador = QStringLiteral("ANA");
    k.titulo = QStringLiteral("TOLV.net");
    k.versao = QStringLiteral("1.0");
    // A fixed moment keeps the printed time the same on each run.
    k.agora = QDateTime(QDate(2026, 12, 14), QTime(8, 0, 0));
    const report::TextReport r = banking::relatorioCartoes(l.linhas, k, l.quantidade, l.total);
    // Stops here if the page count differs, before lines of a second page are read.
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_TRUE(p1[1].startsWith(QStringLiteral("Relatório de Cartões")));
    EXPECT_TRUE(p1[2].startsWith(QStringLiteral("Hora:   08:00:00")));
    EXPECT_TRUE(p1[2].endsWith(QStringLiteral("Op.:ANA")));
    EXPECT_TRUE(p1[6].startsWith(QStringLiteral(" VISA")));
    EXPECT_EQ(p1[60].trimmed(), QStringLiteral("continua..."));
    EXPECT_TRUE(p1[63].endsWith(QStringLiteral("Página: 001")));
    EXPECT_TRUE(p2[6].startsWith(QStringLiteral(" ")));
    // The closing line is sought by its exact text, dashes included. indexOf gives -1 when it is
    // missing, and the assertion then stops the test before fim is used as an index.
    const int fim = p2.indexOf(QStringLiteral("Fim do relatório") + QString(63, QLatin1Char('-')));
    ASSERT_GT(fim, 0);
    // The count and the total cover the open receivables not yet due as well: 63 + 1 = 64 rows and
    // 390 + 600 = 990, though the row due in 15 days is not among those passed to print.
    EXPECT_EQ(p2[fim + 1].simplified(), QStringLiteral("Quantidade de parcelas: 64"));
    EXPECT_EQ(p2[fim + 2].simplified(), QStringLiteral("Total dos cartões: R$990.00"));
}

} // namespace
