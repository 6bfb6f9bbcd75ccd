// The workshop reports: the list's filters, the production sums (analytic by service, synthetic by
// producer), their printed pages, the tab driven by keys, and the parts mapping.
#include "services/tests/OficinaTestBase.h"

#include "platform/report/PreviewWindow.h"
#include "platform/ui/DataSetModel.h"
#include "products/Servicos.h"
#include "services/RelatoriosOficina.h"
#include "services/screens/AbaMapeamento.h"
#include "services/screens/AbaRelatorios.h"
#include "services/screens/RelatoriosOficinaImpressao.h"
#include "services/screens/T_FrmServico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace oficinatest {

using oficina::FiltroRelatorio;

class RelatoriosOficinaTest : public OficinaTest {
public:
    // The data is built so that each filter and each sum gives a different answer. Order o1 is
    // finished and o2 is open; the other two fall outside the period or the branch. The tests rely
    // on the exact amounts, so a changed line here changes the expected texts below.
    void SetUp() override
    {
        OficinaTest::SetUp();
        Connection& c = testkit::db();
        // The same code as JOAO in branch 00001. A join on the code alone, without the branch,
        // would double the row of o1 or show the wrong name.
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) values ('00002', '001', 'JOAO DA FILIAL 2')"));
        o1 = ordem("2026-12-01", "2026-12-05", 1, "001", "ANA", "PEDRO ", "100", "CLIENTE UM");
        // Seller 002 has no row in vendedores. The order must still be listed, with an empty
        // seller name.
        o2 = ordem("2026-12-03", nullptr, 0, "002", "BIA", "", "50", "CLIENTE DOIS");
        ordem("2026-11-01", nullptr, 0, "001", "ANA", "", "10", "FORA DO PERIODO");
        const int o4 = ordem("2026-12-02", nullptr, 0, "001", "ANA", "", "10", "OUTRA FILIAL");
        // criarDocumento works with the session of branch 00001, so the order is moved afterwards.
        // Its date lies within the period, which leaves the branch as the only reason to drop it.
        c.exec(QStringLiteral("update servicomaster set codigofilial='00002' where numero=:n"), {{QStringLiteral("n"), o4}});
        linha(o1, "S1", "TROCA DE OLEO", "S", "1", "40", "PEDRO ", "0");
        // Another code with the same description as S1. The production report joins both under
        // "TROCA DE OLEO", so it groups by the text of the line and not by the code.
        linha(o1, "S3", "TROCA DE OLEO", "S", "2", "30", "PEDRO ", "0");
        // The only line with a discount and the only one of ANTONIO, who is not the name in the
        // order's entrega. This tells the producer of a line apart from the person delivering the
        // order.
        linha(o1, "S2", "REVISAO", "S", "1", "100", "ANTONIO ", "10");
        // Parts lines, of tipo 'P', must stay out of the production sums. The parts mapping counts
        // them: 2 here and 1 in o2.
        linha(o1, "P1", "FILTRO DE OLEO", "P", "2", "25", "", "0");
        linha(o2, "S1", "TROCA DE OLEO", "S", "1", "40", "PEDRO ", "0");
        linha(o2, "P1", "FILTRO DE OLEO", "P", "1", "25", "", "0");
        filtro.inicio = QDate(2026, 12, 1);
        filtro.fim = QDate(2026, 12, 31);
    }
    // Lets the program create the document, which assigns its number, and then overwrites the
    // columns the reports read. The texts are read as Latin-1, so the arguments should be plain
    // ASCII. Returns the number for use in later lines and expected texts.
    int ordem(const char* abertura, const char* fechamento, int situacao, const char* vendedor, const char* resp,
              const char* entrega, const char* total, const char* cliente)
    {
        Connection& c = testkit::db();
        const int n = oficina::criarDocumento(c, sessao(), oficina::Tipo::Servico, QDate::fromString(QString::fromLatin1(abertura), Qt::ISODate));
        // A null fechamento is bound as a null of type date, so an open order has no closing date
        // instead of an empty text.
        c.exec(QStringLiteral("update servicomaster set datafechamento=:f, situacao=:s, vendedor=:v, responsavelnome=:r, "
                              "entrega=:e, totalreal=:t, nomecliente=:c where numero=:n"),
               {{QStringLiteral("f"), fechamento ? QVariant(QDate::fromString(QString::fromLatin1(fechamento), Qt::ISODate))
                                                 : QVariant(QMetaType(QMetaType::QDate))},
                {QStringLiteral("s"), situacao}, {QStringLiteral("v"), QString::fromLatin1(vendedor)},
                {QStringLiteral("r"), QString::fromLatin1(resp)}, {QStringLiteral("e"), QString::fromLatin1(entrega)},
                {QStringLiteral("t"), QString::fromLatin1(total)}, {QStringLiteral("c"), QString::fromLatin1(cliente)},
                {QStringLiteral("n"), n}});
        return n;
    }
    // The database works out the subtotal from the bound quantity and price: "2" and "30" give 60.
    // The discount is stored beside it and not subtracted.
    static void linha(int n, const char* codigo, const char* servico, const char* tipo, const char* q, const char* v,
                      const char* funcionario, const char* desconto)
    {
        testkit::db().exec(QStringLiteral("insert into servicodetail (numero, codigo, servico, tipo, quantidade, "
                                          "valorunitario, subtotal, funcionario, valordesconto, codigofilial) values "
                                          "(:n, :c, :s, :t, :q, :v, :q*:v, :f, :d, '00001')"),
                           {{QStringLiteral("n"), n}, {QStringLiteral("c"), QString::fromLatin1(codigo)},
                            {QStringLiteral("s"), QString::fromLatin1(servico)}, {QStringLiteral("t"), QString::fromLatin1(tipo)},
                            {QStringLiteral("q"), QString::fromLatin1(q)}, {QStringLiteral("v"), QString::fromLatin1(v)},
                            {QStringLiteral("f"), QString::fromLatin1(funcionario)},
                            {QStringLiteral("d"), QString::fromLatin1(desconto)}});
    }
    // Reads only the named fields, in the given order, and joins them with '|'. A null or empty
    // field leaves nothing between two bars, as in "CLIENTE DOIS||50.00".
    static QStringList texto(const DataSet& d, const QStringList& campos)
    {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i) {
            QStringList c;
            for (const QString& f : campos)
                c << d.field(i, f).asString();
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    QString n(int o) const { return QString::number(o); }

    int o1 = 0, o2 = 0;
    // The month of December with all other criteria at their defaults. Tests that need something
    // narrower change a copy.
    FiltroRelatorio filtro;
};

TEST_F(RelatoriosOficinaTest, FiltrosDaLista)
{
    // One criterion changed per case, with the rows that must remain. nome is printed when the
    // comparison fails, to tell which case it was.
    struct Caso {
        const char* nome;
        std::function<void(FiltroRelatorio&)> ajuste;
        QStringList esperado;
    };
    // The order numbers are assigned at run time, so the expected rows are put together from them.
    const QString l1 = n(o1) + "|CLIENTE UM|JOAO|100.00", l2 = n(o2) + "|CLIENTE DOIS||50.00";
    const std::vector<Caso> casos = {
        {"padrão", [](FiltroRelatorio&) {}, {l1, l2}},
        {"abertas", [](FiltroRelatorio& f) { f.situacao = FiltroRelatorio::Situacao::Abertas; }, {l2}},
        {"finalizadas", [](FiltroRelatorio& f) { f.situacao = FiltroRelatorio::Situacao::Finalizadas; }, {l1}},
        {"vendedor", [](FiltroRelatorio& f) { f.vendedor = QStringLiteral("001 JOAO"); }, {l1}},
        {"responsável", [](FiltroRelatorio& f) { f.responsavel = QStringLiteral("BIA"); }, {l2}},
        {"entrega", [](FiltroRelatorio& f) { f.entrega = QStringLiteral("PEDRO "); }, {l1}},
        {"fechamento", [](FiltroRelatorio& f) {
             f.periodo = FiltroRelatorio::Periodo::Finalizacao;
             // Start and end on the same day, the closing day of o1, so both limits must be
             // inclusive. Order o2 has no closing date and drops out.
             f.inicio = f.fim = QDate(2026, 12, 5);
         }, {l1}},
    };
    for (const Caso& c : casos) {
        // A fresh copy for each case, so the change made by one does not reach the next.
        FiltroRelatorio f = filtro;
        c.ajuste(f);
        EXPECT_EQ(texto(oficina::listaDocumentos(testkit::db(), f, QStringLiteral("00001")),
                        {"numero", "nomecliente", "xvendedor", "totalreal"}),
                  c.esperado)
            << c.nome;
    }
    // Quotations: "Finalização" is their validity.
    Connection& c = testkit::db();
    // Opened on the 2nd but valid until the 20th. The filter below asks for the 20th alone, so the
    // quotation is found only if the validity is compared and not the opening date.
    const int q = oficina::criarDocumento(c, sessao(), oficina::Tipo::Orcamento, QDate(2026, 12, 2));
    c.exec(QStringLiteral("update orcamentomaster set vencimento='2026-12-20', vendedor='001', responsavelnome='ANA' "
                          "where numero=:n"), {{QStringLiteral("n"), q}});
    FiltroRelatorio f = filtro;
    f.orcamentos = true;
    f.periodo = FiltroRelatorio::Periodo::Finalizacao;
    f.inicio = f.fim = QDate(2026, 12, 20);
    EXPECT_EQ(texto(oficina::listaDocumentos(c, f, QStringLiteral("00001")), {"numero", "xvendedor", "vencimento"}),
              QStringList{n(q) + "|JOAO|20/12/2026"});
}

TEST_F(RelatoriosOficinaTest, ProducaoAnaliticaESintetica)
{
    Connection& c = testkit::db();
    // Every producer when the employee radio is "Todos"; each line's own price.
    EXPECT_EQ(texto(oficina::producaoAnalitica(c, filtro, QStringLiteral("00001")), {"servico", "quantidade", "total"}),
              (QStringList{"REVISAO|1.000|100.00", "TROCA DE OLEO|4.000|140.00"}));
    FiltroRelatorio f = filtro;
    // In the production sums entrega is compared with the employee of the line. The entrega of o1
    // is "PEDRO ", yet its "REVISAO" line by ANTONIO is found.
    f.entrega = QStringLiteral("ANTONIO ");
    EXPECT_EQ(texto(oficina::producaoAnalitica(c, f, QStringLiteral("00001")), {"servico", "total"}),
              QStringList{"REVISAO|100.00"});
    f = filtro;
    // Without the open order o2, "TROCA DE OLEO" falls to 1 + 2 = 3 units and 40 + 60 = 100.
    f.situacao = FiltroRelatorio::Situacao::Finalizadas;
    EXPECT_EQ(texto(oficina::producaoAnalitica(c, f, QStringLiteral("00001")), {"servico", "quantidade", "total"}),
              (QStringList{"REVISAO|1.000|100.00", "TROCA DE OLEO|3.000|100.00"}));
    // The synthetic one counts only finished orders, whatever the situation radio says.
    f.situacao = FiltroRelatorio::Situacao::Abertas;
    // PEDRO keeps the 100 of o1 although the filter asks for open orders, and the 40 of o2 is not
    // added. For ANTONIO the net is 100 - 10 = 90.
    EXPECT_EQ(texto(oficina::producaoSintetica(c, f, QStringLiteral("00001")), {"funcionario", "total", "descontos", "liquido"}),
              (QStringList{"ANTONIO |100.00|10.00|90.00", "PEDRO |100.00|0.00|100.00"}));
}

TEST_F(RelatoriosOficinaTest, PaginasDosTresRelatorios)
{
    TextosRelatorioOficina t;
    t.titulo = QStringLiteral("dezembro");
    t.filtro = filtro;
    t.moldura.rodapeTitulo = QStringLiteral("TOLV.net");
    t.moldura.rodapeVersao = QStringLiteral("1.0");
    // Keeps accented letters as they are, which the expected "PRODUÇÃO" and "Página" depend on.
    t.moldura.acentos = report::TextReport::Accents::Keep;
    Connection& c = testkit::db();
    const QStringList lista = relatorioListaOficina(oficina::listaDocumentos(c, filtro, QStringLiteral("00001")), t).pageLines(1);
    // The title was given in small letters and is printed in capitals. The first line of the page,
    // at index 0, is not compared.
    EXPECT_EQ(lista.mid(1, 7),
              (QStringList{"RELATORIO DE SERVICOS", "DEZEMBRO", "EXIBINDO : TODOS  VENDEDOR: TODOS  TODOS RESPONSAVEIS",
                           "PERIODO  DE 01/12/2026   A 31/12/2026  POR DATA DE ABERTURA  TODAS AS ENTREGAS", QString(110, u'-'),
                           "Numero     Abertura   Fechamento  ResponsavelVendedor        Cliente                                    Total",
                           QString(110, u'-')}));
    // The number fills a column of 11 characters, so padding it keeps the comparison independent
    // of how many digits it has.
    EXPECT_EQ(lista[8], n(o1).leftJustified(11) + "01/12/2026 05/12/2026  ANA        JOAO            CLIENTE UM" +
                            QString(33, u' ') + "    100.00");
    // 11 characters for the number, 10 for the opening date and 13 blanks where the closing date
    // would be, 34 in all: a missing date must not shift the columns after it.
    EXPECT_EQ(lista[9].left(34), n(o2).leftJustified(11) + "03/12/2026             ");
    EXPECT_TRUE(lista[10].isEmpty());
    EXPECT_EQ(lista[11], QString(110, u'-'));
    // The sum of both orders, 100 + 50, after an empty line and a rule.
    EXPECT_EQ(lista[12], QString(99, u' ') + "    150.00");
    EXPECT_EQ(lista[62], QString(80, u'='));

    FiltroRelatorio f = filtro;
    f.entrega = QStringLiteral("PEDRO ");
    // The seller appears in the heading but does not narrow the production sums. Order o2 belongs
    // to seller 002, and its 40 is still part of the 140 expected below.
    f.vendedor = QStringLiteral("001 JOAO");
    t.filtro = f;
    const QStringList analitica = relatorioProducaoAnalitica(oficina::producaoAnalitica(c, f, QStringLiteral("00001")), t).pageLines(1);
    // An ASSERT, because the footer lines are read by index further down and a shorter page would
    // be read past its end.
    ASSERT_EQ(analitica.size(), 60);
    EXPECT_EQ(analitica.mid(1, 8),
              (QStringList{"RELATORIO DE PRODUÇÃO", "DEZEMBRO", "EXIBINDO : TODOS  VENDEDOR: 001 JOAO  TODOS RESPONSAVEIS",
                           "PERIODO  DE 01/12/2026   A 31/12/2026  FUNCIONARIO: PEDRO", QString(75, u'-'),
                           "Servico                                               Quantidade     Total", QString(75, u'-'),
                           "TROCA DE OLEO                                              4        140.00"}));
    EXPECT_EQ(analitica[58], QString(80, u'='));
    EXPECT_TRUE(analitica[59].endsWith(QStringLiteral("Página: 001")));

    // The rows come from the unrestricted filter while t still holds the one for PEDRO, so ANTONIO
    // is listed too. Of the filter, the expected heading shows just the period, which is the same
    // in both. The fixed line about finished orders stands where the other reports print the
    // title.
    const QStringList sintetica = relatorioProducaoSintetica(oficina::producaoSintetica(c, filtro, QStringLiteral("00001")), t).pageLines(1);
    EXPECT_EQ(sintetica.mid(1, 10),
              (QStringList{"RELATORIO DE PRODUCAO GERAL", "LISTANDO SOMENTE ORDENS DE SERVICO FINALIZADAS",
                           "PERIODO DE :01/12/2026 A 31/12/2026", QString(75, u'-'),
                           "Funcionario                  Total          Descontos      Liquido", QString(75, u'-'),
                           "ANTONIO                          100.00          10.00          90.00",
                           "PEDRO                            100.00            .00         100.00", "", QString(75, u'-')}));
}

TEST_F(RelatoriosOficinaTest, ListaQuebraDepoisDaLinha60)
{
    // Built by hand with the fields the list prints, so the page break is tested without creating
    // 53 orders in the database.
    DataSet d(std::vector<FieldInfo>{{QStringLiteral("numero"), FieldType::Integer},
                                     {QStringLiteral("dataabertura"), FieldType::Date},
                                     {QStringLiteral("datafechamento"), FieldType::Date},
                                     {QStringLiteral("responsavelnome"), FieldType::String},
                                     {QStringLiteral("xvendedor"), FieldType::String},
                                     {QStringLiteral("nomecliente"), FieldType::String},
                                     {QStringLiteral("totalreal"), FieldType::Decimal, 2}});
    for (int i = 1; i <= 53; ++i)
        d.appendRow({i, QDate(2026, 12, 1), QVariant(), QStringLiteral("ANA"), QString(), QStringLiteral("C"),
                     QStringLiteral("1.00")});
    TextosRelatorioOficina t;
    t.filtro = filtro;
    const report::TextReport r = relatorioListaOficina(d, t);
    ASSERT_EQ(r.page(), 2);
    // The rows start at index 8, so row 52 lands on index 8 + 51 = 59 and row 53 opens the next
    // page, again at index 8 below a repeated heading. The blank after the number makes sure the
    // whole number is compared.
    EXPECT_TRUE(r.pageLines(1)[59].startsWith(QStringLiteral("52 ")));
    EXPECT_TRUE(r.pageLines(2)[8].startsWith(QStringLiteral("53 ")));
    // The total covers both pages, 53 rows of 1.00, and is printed once the rows have ended.
    EXPECT_EQ(r.pageLines(2)[11], QString(99, u' ') + "     53.00");
}

TEST_F(RelatoriosOficinaTest, AbaDeRelatoriosPelasTeclas)
{
    T_FrmServico f;
    testkit::mostrar(f);
    testkit::escolherAba(f.paginas, QStringLiteral("Relatórios"));
    AbaRelatorios* a = f.abaRelatorios;
    EXPECT_FALSE(a->cbovendedorrel->isEnabled());
    a->dtInicio->setDate(QDate(2026, 12, 1));
    a->dtFim->setDate(QDate(2026, 12, 31));
    // "Informar" the seller: its combo is enabled and lists the branch's active sellers.
    testkit::clicar(a->rdVendInformar);
    EXPECT_TRUE(a->cbovendedorrel->isEnabled());
    testkit::clicarEm(a->cbovendedorrel);
    // Branch 00002 has a seller with the same code, so the name shows that the list is limited to
    // the branch.
    EXPECT_EQ(a->cbovendedorrel->itemText(0), QStringLiteral("001 JOAO"));
    // Typing the code and leaving the field with Tab is enough: the check further down finds the
    // full "001 JOAO".
    testkit::digitar(QStringLiteral("001"));
    testkit::tecla(Qt::Key_Tab);
    // The production box selects "Serviços" and keeps "Orçamentos" off while ticked.
    testkit::clicar(a->rdOrcamentos);
    EXPECT_TRUE(a->rdOrcamentos->isChecked());
    EXPECT_EQ(a->cbovendedorrel->currentText(), QStringLiteral("001 JOAO"));
    EXPECT_FALSE(a->rdPerEntrega->isEnabled());
    testkit::clicar(a->chkProducao);
    EXPECT_TRUE(a->rdServicos->isChecked());
    EXPECT_FALSE(a->rdOrcamentos->isEnabled());
    // Ticking the box also empties the seller, which is why the code is typed again after the box
    // is cleared.
    EXPECT_TRUE(a->cbovendedorrel->currentText().isEmpty());
    testkit::clicar(a->chkProducao);
    testkit::clicarEm(a->cbovendedorrel);
    testkit::digitar(QStringLiteral("001"));
    testkit::tecla(Qt::Key_Tab);

    QStringList pagina;
    // The handlers answer the dialogs in the order they are registered: first the title, then the
    // preview.
    responder->onDialog([](QDialog& d) {
        auto& q = dynamic_cast<QInputDialog&>(d);
        EXPECT_EQ(q.windowTitle(), QStringLiteral("Título para o relatório"));
        EXPECT_EQ(q.labelText(), QStringLiteral("Digite o título"));
        testkit::mostrar(q);
        testkit::digitarEnter(QStringLiteral("servicos de dezembro"));
        return q.result();
    });
    responder->onDialog([&pagina](QDialog& d) {
        // Taken out of the preview while the dialog exists, so that the checks can run after it
        // has closed.
        pagina = dynamic_cast<report::PreviewWindow&>(d).document().textPages.at(0);
        return int(QDialog::Accepted);
    });
    testkit::clicar(a->btnImprimir);
    ASSERT_GE(pagina.size(), 12);
    EXPECT_EQ(pagina[2].trimmed(), QStringLiteral("SERVICOS DE DEZEMBRO"));
    EXPECT_EQ(pagina[3].trimmed(), QStringLiteral("EXIBINDO : TODOS  VENDEDOR: 001 JOAO  TODOS RESPONSAVEIS"));
    // Order o1 is the sole row: o2 has seller 002, so the line after it is already the empty one
    // before the total.
    EXPECT_TRUE(pagina[8].startsWith(n(o1)));
    EXPECT_TRUE(pagina[9].isEmpty());
}

TEST_F(RelatoriosOficinaTest, MapeamentoDePecasComFiltros)
{
    Connection& c = testkit::db();
    const int q = oficina::criarDocumento(c, sessao(), oficina::Tipo::Orcamento, QDate(2026, 12, 10));
    c.exec(QStringLiteral("insert into orcamentodetail (numero, codigo, servico, tipo, quantidade, codigofilial) values "
                          "(:n, 'P1', 'FILTRO DE OLEO', 'P', 3, '00001')"), {{QStringLiteral("n"), q}});
    // Takes the place of the product selector: the search button gets the row of P1 at once and no
    // dialog opens.
    produtos::servicos().escolherProduto = [](QWidget*, const produtos::OpcoesSeletor&) -> std::optional<DataSet> {
        return testkit::db().select(QStringLiteral("select * from produtos where codigo='P1'"));
    };
    T_FrmServico f;
    testkit::mostrar(f);
    testkit::escolherAba(f.paginas, QStringLiteral("Mapeamento de Peças"));
    AbaMapeamento* m = f.abaMapeamento;
    // The keys depend on the focus. Opening the tab puts it on the search button, and choosing a
    // product moves it to btnExibir, so Space presses each in turn.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("btnBuscarProduto"));
    testkit::tecla(Qt::Key_Space);
    EXPECT_EQ(m->txtCodigoProduto->text(), QStringLiteral("P1"));
    EXPECT_EQ(m->txtDescricaoProduto->text(), QStringLiteral("FILTRO DE OLEO"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("btnExibir"));
    testkit::tecla(Qt::Key_Space);
    // Orders o1 and o2 both hold P1, with 2 + 1 = 3 pieces. The 3 of the quotations is the single
    // line inserted above.
    EXPECT_EQ(m->modeloServicos->rowCount(), 2);
    EXPECT_EQ(m->lblTotalServicos->text(), QStringLiteral("Servicos, quantidade total de peças 3"));
    EXPECT_EQ(m->lblTotalOrcamentos->text(), QStringLiteral("Orçamentos, quantidade total de peças 3"));
    // By closing date: only the finished order.
    testkit::clicar(m->rdDataFechamento);
    m->dtIniServ->setDate(QDate(2026, 12, 1));
    m->dtFimServ->setDate(QDate(2026, 12, 31));
    testkit::clicar(m->btnFiltrarServ);
    // Order o2 has no closing date and falls out, which leaves the 2 pieces of o1.
    EXPECT_EQ(m->modeloServicos->rowCount(), 1);
    EXPECT_EQ(m->lblTotalServicos->text(), QStringLiteral("Servicos, quantidade total de peças 2"));
    // One day after the quotation was opened, so none remains and the label must go back to 0
    // instead of keeping the earlier 3.
    m->dtIniOrc->setDate(QDate(2026, 12, 11));
    testkit::clicar(m->btnFiltrarOrc);
    EXPECT_EQ(m->modeloOrcamentos->rowCount(), 0);
    EXPECT_EQ(m->lblTotalOrcamentos->text(), QStringLiteral("Orçamentos, quantidade total de peças 0"));
    // The hook lives in an object shared by the whole program. Left in place, it would answer the
    // product search of later tests too.
    produtos::servicos() = {};
}

} // namespace oficinatest
