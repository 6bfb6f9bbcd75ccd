// The customer list's filters as a table (criteria → customers found), hostile text in every typed
// criterion, the SPC marking over two branches, the marks, the printed list's rows and the writes of
// the actions on one customer, with a second workstation posting meanwhile.

#include "Fixture.h"
#include "core/access/Access.h"
#include "customers/AcoesLista.h"
#include "customers/Filtros.h"
#include "customers/PlanilhaClientes.h"
#include "platform/testkit/LeitorXlsx.h"

#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

using namespace clientes;
using namespace clientes_teste;

namespace filtros_teste {

// Three customers differ in every respect the criteria test, so a list of names shows which rows a
// criterion let through. SetUp rebuilds them and their instalments for each test, which lets a
// test change rows freely and still count on three customers at its start.
class Filtros : public ClientesTeste {
protected:
    // The filters and the marking get today as an argument, so every "days ago" in these tests is
    // counted from 14 December 2026 and not from the machine's clock. It is the same day the base
    // fixture puts in glb_data.
    const QDate hoje{2026, 12, 14};

    void SetUp() override
    {
        // The base has to run first: it empties clientes, and the customers inserted below must be
        // the only ones there.
        ClientesTeste::SetUp();
        // The base does not empty these two tables. Instalments or cheques left from an earlier
        // test would change who is overdue and what the sums come to.
        testkit::clearTables({"crmovclientes", "cheques"});
        // Ana's dates sit close to the limits tested. Her birthday, 15 December, falls between the
        // 10th and the 20th; she was registered on the 10th, four days before today, so "last 7
        // days" finds her and "last 3 days" does not. She has no datacobranca, which matters when
        // Pré is off.
        ana = cliente({{"nome", "ANA"},
                       {"codigofilial", "00001"},
                       {"nascimento", QDate(1980, 12, 15)},
                       {"nascimentoconj", QDate(1899, 12, 30)}, // the record's empty date
                       {"datacadastro", QDate(2026, 12, 10)},
                       {"data", QDate(2026, 12, 1)},
                       {"cidade", "RECIFE"},
                       {"bairro", "BOA VISTA"},
                       {"endereco", "RUA Z"},
                       {"situacao", "LIBERADO"},
                       {"restritiva", "N"},
                       {"tipo", "VAREJO"},
                       {"salario", 2000},
                       {"marcado", "X"},
                       {"sexo", "F"},
                       {"estadocivil", "casado(a)"},
                       {"ultcompra", QDate(2026, 12, 1)},
                       {"ativo", "S"}});
        // Beto is the opposite case: the other branch, restricted, low salary. His spouse's
        // birthday is today, his last letter is 43 days old, his three letters exceed a maximum of
        // 2, and his datacobranca, 10 January 2027, is still ahead.
        beto = cliente({{"nome", "BETO"},
                        {"codigofilial", "00002"},
                        {"nascimento", QDate(1975, 6, 20)},
                        {"nascimentoconj", QDate(1977, 12, 14)},
                        {"datacadastro", QDate(2025, 1, 1)},
                        {"data", QDate(2025, 1, 1)},
                        {"cidade", "OLINDA"},
                        {"bairro", "CASA AMARELA"},
                        {"endereco", "AV A"},
                        {"situacao", "BLOQUEADO"},
                        {"restritiva", "S"},
                        {"tipo", "ATACADO"},
                        {"salario", 500},
                        {"ncartas", 3},
                        {"dataultcarta", QDate(2026, 11, 1)},
                        {"datacobranca", QDate(2027, 1, 10)},
                        {"sexo", "M"},
                        {"ativo", "S"}});
        // Carla leaves out salary, sex, marital status and spouse's birthday, so those columns
        // hold whatever the table gives them by default, and filters on them must cope with that.
        carla = cliente({{"nome", "CARLA"},
                         {"codigofilial", "00001"},
                         {"nascimento", QDate(1990, 1, 5)},
                         {"datacadastro", QDate(2020, 5, 5)},
                         {"data", QDate(2020, 5, 5)},
                         {"cidade", "RECIFE"},
                         {"bairro", "BOA VIAGEM"},
                         {"endereco", "AV B"},
                         {"situacao", "LIBERADO"},
                         {"restritiva", "N"},
                         {"ativo", "S"}});
        // Due 43 and 74 days before today. Ana has two overdue instalments so that a filter
        // joining the instalments would list her twice unless it reduces them to one line per
        // customer.
        parcela(ana, "00001", QDate(2026, 10, 1), QDate(2026, 11, 1), 100);
        parcela(ana, "00001", QDate(2026, 9, 1), QDate(2026, 10, 1), 50);
        // Due 13 days before today: overdue when 10 days are asked, not when 30 are.
        parcela(beto, "00002", QDate(2026, 11, 20), QDate(2026, 12, 1), 80);
        // Overdue by date but with nothing left to pay. It must keep Carla out of every list and
        // marking that looks for open instalments.
        parcela(carla, "00001", QDate(2026, 10, 1), QDate(2026, 11, 1), 0);
    }

    // Records an instalment with nothing paid yet: the same :valor fills the original amount and
    // the open balance. A value of 0 therefore makes a settled one.
    void parcela(qint64 codigo, const char* filial, QDate compra, QDate vencimento, int valor)
    {
        c.exec(QStringLiteral("insert into crmovclientes (codigo, codigofilial, datacompra, vencimento, valor, "
                              "valoratual) values (:c, :f, :dc, :v, :valor, :valor)"),
               {{"c", codigo}, {"f", filial}, {"dc", compra}, {"v", vencimento}, {"valor", valor}});
    }

    // Runs the filter and joins the names in the order the rows came, so a comparison checks the
    // sorting as well as the selection. No customer found gives an empty text.
    QString nomes(const FiltroClientes& f)
    {
        const DataSet d = filtrar(c, f, hoje);
        QStringList r;
        for (int i = 0; i < d.recordCount(); ++i)
            r << d.field(i, QStringLiteral("nome")).asString();
        return r.join(u',');
    }

    // Codes given by the database at insertion. Tests compare against these and never assume a
    // number.
    qint64 ana = 0, beto = 0, carla = 0;
};

using T = FiltroClientes::Tipo;

// Builds criteria that narrow as little as possible for the type asked: all branches, situations
// and customer types, and both dates on today. The adjustment runs last, so what a case sets
// replaces these values and each case states only what it is about.
FiltroClientes filtro(T tipo, std::function<void(FiltroClientes&)> ajuste = {})
{
    FiltroClientes f;
    f.tipo = tipo;
    f.filial = QStringLiteral("Todas");
    f.situacao = QStringLiteral("Todas");
    f.tipoCliente = QStringLiteral("Todos");
    f.dataI = f.dataF = QDate(2026, 12, 14);
    // Calling an empty std::function throws, and the default argument is an empty one.
    if (ajuste)
        ajuste(f);
    return f;
}

TEST_F(Filtros, CriteriosEncontramOsClientes)
{
    // The lambdas below capture these by reference. That holds because filtro calls each lambda at
    // once, while the table is being built, and keeps only the resulting criteria.
    const QDate d1(2026, 12, 1), d31(2026, 12, 31);
    // Some rows rest on less obvious rules. Birthdays compare day and month only, so January 2001
    // finds Carla, born on 5 January 1990. A range running from 20 December to 10 January finds
    // nobody, although her birthday lies inside it. The relationship filter alone already leaves
    // Ana: Beto is restricted and Carla has no open balance.
    const struct {
        const char* caso;
        FiltroClientes f;
        const char* esperado;
    } casos[] = {
        {"todos de todas as filiais", filtro(T::Todos), "ANA,BETO,CARLA"},
        {"todos da filial", filtro(T::Todos, [](auto& f) { f.filial = "00001"; }), "ANA,CARLA"},
        {"aniversariantes do mês",
         filtro(T::Aniversariantes, [](auto& f) { f.dataI = QDate(2026, 12, 10), f.dataF = QDate(2026, 12, 20); }),
         "ANA"},
        {"aniversário do cônjuge",
         filtro(T::Aniversariantes,
                [](auto& f) { f.dataI = QDate(2026, 12, 10), f.dataF = QDate(2026, 12, 20), f.conjuge = true; }),
         "BETO"},
        {"o ano de outras datas não conta",
         filtro(T::Aniversariantes, [](auto& f) { f.dataI = QDate(2001, 1, 1), f.dataF = QDate(2001, 1, 31); }),
         "CARLA"},
        {"data vazia do cadastro (30/12/1899) não faz aniversário",
         filtro(T::Aniversariantes,
                [](auto& f) { f.dataI = QDate(2026, 12, 30), f.dataF = QDate(2026, 12, 30), f.conjuge = true; }),
         ""},
        {"virada do ano não encontra ninguém",
         filtro(T::Aniversariantes, [](auto& f) { f.dataI = QDate(2026, 12, 20), f.dataF = QDate(2027, 1, 10); }), ""},
        {"novos entre datas", filtro(T::Novos, [&](auto& f) { f.dataI = d1, f.dataF = d31; }), "ANA"},
        {"novos dos últimos 7 dias", filtro(T::Novos, [](auto& f) { f.dias = 7; }), "ANA"},
        {"novos dos últimos 3 dias", filtro(T::Novos, [](auto& f) { f.dias = 3; }), ""},
        {"alterados", filtro(T::Alterados, [&](auto& f) { f.dataI = d1, f.dataF = d31; }), "ANA"},
        {"inadimplentes há 30 dias, uma linha por cliente", filtro(T::Inadimplentes, [](auto& f) { f.dias = 30; }),
         "ANA"},
        {"inadimplentes há 10 dias", filtro(T::Inadimplentes, [](auto& f) { f.dias = 10; }), "ANA,BETO"},
        {"sem Pré: não cobrar até adiante fica fora, e quem não tem a data também",
         filtro(T::Inadimplentes, [](auto& f) { f.dias = 10, f.pre = false; }), ""},
        {"inadimplentes pela filial da parcela",
         filtro(T::Inadimplentes, [](auto& f) { f.dias = 10, f.filial = "00002"; }), "BETO"},
        {"um dia: vencimento entre as datas",
         filtro(T::Inadimplentes,
                [](auto& f) { f.dias = 1, f.dataI = QDate(2026, 11, 15), f.dataF = QDate(2026, 12, 5); }),
         "BETO"},
        {"pela compra entre as datas",
         filtro(T::Inadimplentes,
                [](auto& f) {
                    // The range now applies to the purchase date. Ana's purchase of 1 October is
                    // inside and hers of 1 September outside; Beto bought on 20 November; Carla
                    // also bought on 1 October, but her balance is zero.
                    f.dias = 1, f.pelaCompra = true, f.dataI = QDate(2026, 9, 15), f.dataF = QDate(2026, 10, 15);
                }),
         "ANA"},
        {"cartas de cobrança no máximo 2", filtro(T::Inadimplentes, [](auto& f) { f.dias = 10, f.cartas = 2; }),
         "ANA"},
        {"última carta há 30 dias", filtro(T::Inadimplentes, [](auto& f) { f.dias = 10, f.diasUltimaCarta = 30; }),
         "BETO"},
        {"não restritivas", filtro(T::Todos, [](auto& f) { f.situacao = "Todas Ñ Restritiva"; }), "ANA,CARLA"},
        {"situação", filtro(T::Todos, [](auto& f) { f.situacao = "BLOQUEADO"; }), "BETO"},
        {"cidade e início do bairro",
         filtro(T::Todos, [](auto& f) { f.cidade = "RECIFE", f.bairro = "BOA V"; }), "ANA,CARLA"},
        {"bairro mais longo", filtro(T::Todos, [](auto& f) { f.bairro = "BOA VIS"; }), "ANA"},
        {"marcados", filtro(T::Todos, [](auto& f) { f.marcados = true; }), "ANA"},
        {"tipo de cliente", filtro(T::Todos, [](auto& f) { f.tipoCliente = "ATACADO"; }), "BETO"},
        {"salário", filtro(T::Todos, [](auto& f) { f.salario = Currency::fromUnits(1000); }), "ANA"},
        {"ordem por endereço", filtro(T::Todos, [](auto& f) { f.ordem = FiltroClientes::Ordem::Endereco; }),
         "BETO,CARLA,ANA"},
        {"outra filtragem: contém",
         filtro(T::Todos, [](auto& f) { f.extra = CondicaoExtra{"NOME", CondicaoExtra::Operador::Contem, "ET"}; }),
         "BETO"},
        {"outra filtragem: maior que",
         filtro(T::Todos,
                [](auto& f) { f.extra = CondicaoExtra{"salario", CondicaoExtra::Operador::Maior, "600"}; }),
         "ANA"},
        {"outra filtragem: diferente de",
         filtro(T::Todos,
                [](auto& f) { f.extra = CondicaoExtra{"cidade", CondicaoExtra::Operador::Diferente, "RECIFE"}; }),
         "BETO"},
        {"restrição: vencidas há 30 dias", filtro(T::Spc, [](auto& f) { f.diasSpc = 30; }), "ANA"},
        {"restrição da filial 00002", filtro(T::Spc, [](auto& f) { f.diasSpc = 10, f.filial = "00002"; }), "BETO"},
        {"restrição: só as do SPC",
         filtro(T::Spc, [](auto& f) { f.diasSpc = 10, f.somenteSpc = FiltroClientes::SomenteSpc::Sim; }), ""},
        {"restrição: as fora do SPC",
         filtro(T::Spc, [](auto& f) { f.diasSpc = 10, f.somenteSpc = FiltroClientes::SomenteSpc::Nao; }),
         "ANA,BETO"},
        {"relacionamento: não restritivos com parcela aberta", filtro(T::Crm), "ANA"},
        {"relacionamento: sexo masculino", filtro(T::Crm, [](auto& f) { f.crm.sexo = "M"; }), ""},
        {"relacionamento: estado civil sem caixa",
         filtro(T::Crm, [](auto& f) { f.crm.estadoCivil = "Casado(a)"; }), "ANA"},
        {"relacionamento: compra de menos de 30 dias",
         filtro(T::Crm, [](auto& f) { f.crm.incluirInadimplente = false; }), ""},
        {"relacionamento: cliente há mais de 12 meses", filtro(T::Crm, [](auto& f) { f.crm.clienteMeses = 12; }), ""},
        {"relacionamento: comprou no último mês", filtro(T::Crm, [](auto& f) { f.crm.comCompraMeses = 1; }), "ANA"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the case's text
    // tells which row it was.
    for (const auto& caso : casos)
        EXPECT_EQ(nomes(caso.f), QString::fromUtf8(caso.esperado)) << caso.caso;
}

// Typed text reaches the statement only as a value: quotes and SQL find nobody and change nothing.
TEST_F(Filtros, TextoHostilNaoViraSql)
{
    // Pasted into a statement, this would close the literal and go on as cidade = 'X' OR '1'='1',
    // which is true for every customer. Bound as a value, it is just a city nobody lives in.
    const QString hostil = QStringLiteral("X' OR '1'='1");
    // One adjustment for each criterion that takes free text. The extra condition appears twice
    // because "equal" and "contains" use the text differently.
    const std::function<void(FiltroClientes&)> ajustes[] = {
        [&](auto& f) { f.cidade = hostil; },
        [&](auto& f) { f.bairro = hostil; },
        [&](auto& f) { f.situacao = hostil; },
        [&](auto& f) { f.tipoCliente = hostil; },
        [&](auto& f) { f.filial = hostil; },
        [&](auto& f) { f.extra = CondicaoExtra{"nome", CondicaoExtra::Operador::Igual, hostil}; },
        [&](auto& f) { f.extra = CondicaoExtra{"nome", CondicaoExtra::Operador::Contem, hostil}; },
    };
    // Without the adjustment this filter returns all three customers, so an empty result shows
    // that the text was compared and not executed.
    for (const auto& a : ajustes)
        EXPECT_EQ(nomes(filtro(T::Todos, a)), QString());
    // A column that is not one of clientes is refused before anything runs.
    EXPECT_THROW(nomes(filtro(T::Todos,
                              [](auto& f) {
                                  // A column name cannot be bound as a parameter; it has to become
                                  // part of the statement. That is why an unknown one is answered
                                  // with an exception and not with an empty list.
                                  f.extra = CondicaoExtra{"nome=nome or 1", CondicaoExtra::Operador::Igual, "A"};
                              })),
                 std::invalid_argument);
    // The table is still there and none of the customers was lost to the texts above.
    EXPECT_EQ(s(QStringLiteral("select count(*) from clientes")), QStringLiteral("3"));
    // The readable text shows the value quoted, as it was bound.
    const Consulta q = montarFiltro(filtro(T::Todos, [&](auto& f) { f.cidade = hostil; }), hoje, {});
    // After C++ unescaping, the expected text is 'X\' OR \'1\'=\'1': each inner quote carries a
    // backslash, so the readable statement still shows a single literal.
    EXPECT_TRUE(textoLegivel(q).contains(QStringLiteral("clientes.cidade = 'X\\' OR \\'1\\'=\\'1'")))
        << textoLegivel(q).toStdString();
}

// Without "Pré" a customer is charged from his "não cobrar até" date on.
TEST_F(Filtros, SemPreCobraQuemTemADataJaChegada)
{
    // The same criteria find nobody in the table of cases: Ana has no date and Beto's is in
    // January 2027. The updates below change only those dates.
    const FiltroClientes f = filtro(T::Inadimplentes, [](auto& f) { f.dias = 10, f.pre = false; });
    // The date is today itself, which fixes the limit as inclusive: charging starts on that day,
    // not on the day after.
    c.exec(QStringLiteral("update clientes set datacobranca=:d where codigo=:c"), {{"d", hoje}, {"c", ana}});
    EXPECT_EQ(nomes(f), QStringLiteral("ANA"));
    // Beto's date moves to 14 November, already past, so he joins Ana.
    c.exec(QStringLiteral("update clientes set datacobranca=:d where codigo=:c"), {{"d", hoje.addDays(-30)}, {"c", beto}});
    EXPECT_EQ(nomes(f), QStringLiteral("ANA,BETO"));
}

// The marking takes the days and the open balance only: every branch's and customer's overdue open
// instalments, whatever branch the list was filtered on.
TEST_F(Filtros, MarcarParcelasSpcMarcaTodasAsFiliais)
{
    // Gives Beto a debt in a branch other than his own, 55 days overdue. Marking by the customer's
    // branch or by the current one would miss some of the rows.
    parcela(beto, "00001", QDate(2026, 10, 1), QDate(2026, 10, 20), 30);
    // All start unmarked, so each S read afterwards was written by the marking.
    c.exec(QStringLiteral("update crmovclientes set spc='N'"));
    // The result is the number of instalments marked. Of the five, those 74, 55, 43 and 13 days
    // overdue qualify; Carla's is old enough but has no balance.
    EXPECT_EQ(marcarParcelasSpc(c, 10, hoje), 4);
    // Rows come in order of insertion. The second column is 1 for Ana's instalments and 0 for the
    // others, which avoids writing codes into the expected text; the last one tells whether the
    // marking also stored its date.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, codigo = %1, valoratual + 0, spc, dataspc is not null "
                                    "from crmovclientes order by inc")
                         .arg(ana)),
              (QStringList{"00001 1 100.0000 S 1", "00001 1 50.0000 S 1", "00002 0 80.0000 S 1",
                           "00001 0 0.0000 N 0", "00001 0 30.0000 S 1"}));
    // Not yet overdue by the days asked: nothing.
    c.exec(QStringLiteral("update crmovclientes set spc='N', dataspc=null"));
    // With 60 days only Ana's instalment of 1 October is old enough, at 74 days. Beto's at 55
    // falls just short.
    EXPECT_EQ(marcarParcelasSpc(c, 60, hoje), 1);
    // The list follows the marks just written: Ana alone has a marked instalment.
    EXPECT_EQ(nomes(filtro(T::Spc, [](auto& f) { f.todasSpc = true; })), QStringLiteral("ANA"));
}

// alternarMarca is given the mark the list currently shows and writes the opposite, so Carla,
// shown without one, gains it and Ana loses hers.
TEST_F(Filtros, MarcasDoClienteEDaFilial)
{
    alternarMarca(c, carla, QString());
    alternarMarca(c, ana, QStringLiteral("X"));
    // Beto belongs to branch 00002. He is marked here to see whether unmarking branch 00001 leaves
    // him alone.
    c.exec(QStringLiteral("update clientes set marcado='X' where codigo=:c"), {{"c", beto}});
    // In MySQL concat gives null as soon as one argument is null, so "ANA:" also shows that
    // unmarking stores a blank and not a null.
    EXPECT_EQ(linhas(QStringLiteral("select concat(nome, ':', trim(marcado)) from clientes order by nome")),
              (QStringList{"ANA:", "BETO:X", "CARLA:X"}));
    // True asks for the marked ones only, Beto and Carla at this point.
    EXPECT_EQ(listarMarcados(c, true).recordCount(), 2);
    // Unmarking all clears the current branch only.
    desmarcarTodos(c, QStringLiteral("00001"));
    // Carla's mark is gone with her branch, and Beto's stays.
    EXPECT_EQ(linhas(QStringLiteral("select nome from clientes where marcado='X'")), QStringList{"BETO"});
    // With false the marks do not count: all three are listed though only one is still marked.
    EXPECT_EQ(listarMarcados(c, false).recordCount(), 3);
}

// The printed list reads every column of the customers the last filter selected, the delinquent and
// restriction filters included.
TEST_F(Filtros, ListagemComColunasCompletasDepoisDeQualquerFiltro)
{
    // Each of these filters finds only Ana with 30 days, so one set of expectations serves all
    // three. Both day counts are set because the delinquent filter reads dias and the restriction
    // filter diasSpc.
    for (T tipo : {T::Inadimplentes, T::Spc, T::Crm}) {
        const DataSet d = filtrar(c, filtro(tipo, [](auto& f) { f.dias = 30, f.diasSpc = 30; }), hoje,
                                  Colunas::Completas);
        // The next line reads row 0, so the test has to stop here if there is none.
        ASSERT_EQ(d.recordCount(), 1);
        EXPECT_EQ(d.field(0, QStringLiteral("bairro")).asString(), QStringLiteral("BOA VISTA"));
    }
}

// Row 1 holds the headings and the customers follow in the filter's order by name: Ana in row 2,
// Beto in 3, Carla in 4. Cells are sampled from different rows and columns to catch a shifted
// column.
TEST_F(Filtros, PlanilhaComAsSeisColunas)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("clientes.xlsx"));
    exportarPlanilhaClientes(arquivo, filtrar(c, filtro(T::Todos), hoje));
    const auto cel = testkit::celulasXlsx(arquivo);
    EXPECT_EQ(cel.value("A1").valor, QStringLiteral("CODIGO"));
    EXPECT_EQ(cel.value("C1").valor, QStringLiteral("FANTASIA/APELIDO"));
    EXPECT_EQ(cel.value("F1").valor, QStringLiteral("TELEFONE"));
    // Compares the whole cell, type included: "n" is the spreadsheet format's mark for a number,
    // so the code must not be written as text.
    EXPECT_EQ(cel.value("A2"), (testkit::CelulaXlsx{QStringLiteral("n"), QString::number(ana)}));
    EXPECT_EQ(cel.value("B3").valor, QStringLiteral("BETO"));
    EXPECT_EQ(cel.value("D3").valor, QStringLiteral("BLOQUEADO"));
    EXPECT_EQ(cel.value("E4").valor, QStringLiteral("RECIFE"));
    // A folder that cannot be written leaves nothing behind and says why.
    EXPECT_THROW(exportarPlanilhaClientes(pasta.filePath(QStringLiteral("nao/existe.xlsx")), DataSet()),
                 std::runtime_error);
    // The failed export went to a subfolder that does not exist. The first spreadsheet must be the
    // only file left, with no partial one beside it.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"clientes.xlsx"});
}

// Both actions refuse a customer with instalments, each in its own way: deletion returns the
// reason, deactivation returns false. Dora, who has none, then goes through the whole cycle.
TEST_F(Filtros, ExcluirEDesativarRecusamClienteComParcelas)
{
    EXPECT_EQ(excluirCliente(c, ana), ResultadoExclusao::ComMovimento);
    EXPECT_FALSE(desativarCliente(c, ana));
    const qint64 dora = cliente({{"nome", "DORA"}, {"ativo", "S"}});
    EXPECT_TRUE(desativarCliente(c, dora));
    // An inactive customer is not deleted even without instalments; he has to be reactivated
    // first, as the next step does.
    EXPECT_EQ(excluirCliente(c, dora), ResultadoExclusao::Inativo);
    reativarCliente(c, dora);
    EXPECT_EQ(s(QStringLiteral("select ativo from clientes where codigo=:c"), {{"c", dora}}), QStringLiteral("S"));
    EXPECT_EQ(excluirCliente(c, dora), ResultadoExclusao::Excluido);
    EXPECT_EQ(s(QStringLiteral("select count(*) from clientes where codigo=:c"), {{"c", dora}}), QStringLiteral("0"));
    // Only Dora was removed; the refused deletion of Ana left her in place.
    EXPECT_EQ(s(QStringLiteral("select count(*) from clientes")), QStringLiteral("3"));
}

// Two workstations: the list saw no instalment, another workstation records a credit sale before the
// delete or the deactivation runs; the statement itself refuses, and no instalment is orphaned.
TEST_F(Filtros, OutraEstacaoLancaParcelaNoMeioDaExclusao)
{
    const qint64 dora = cliente({{"nome", "DORA"}, {"ativo", "S"}});
    // Confirms the starting point: at this moment the check a list would make still says the
    // customer can go.
    ASSERT_FALSE(temParcelas(c, dora));
    // A second named connection acts as the other workstation, so the instalment arrives from
    // outside the session that deletes.
    Connection outra(QStringLiteral("outra_estacao"));
    outra.setSettings(testkit::databaseSettings());
    outra.exec(QStringLiteral("insert into crmovclientes (codigo, codigofilial, valor, valoratual) "
                              "values (:c, '00001', 10, 10)"),
               {{"c", dora}});
    EXPECT_EQ(excluirCliente(c, dora), ResultadoExclusao::ComMovimento);
    EXPECT_FALSE(desativarCliente(c, dora));
    // Reading S settles both refusals at once: a deleted customer would give no value, a
    // deactivated one another value.
    EXPECT_EQ(s(QStringLiteral("select ativo from clientes where codigo=:c"), {{"c", dora}}), QStringLiteral("S"));
}

// Each write is made on Ana and read back from the table. The text with a semicolon and quotes
// must be stored exactly as typed.
TEST_F(Filtros, GravacoesDoCliente)
{
    gravarCreditoProvisorio(c, ana, Currency::fromString(u"150.75"));
    gravarDataCobranca(c, ana, QDate(2027, 2, 3));
    gravarObservacao(c, ana, QStringLiteral("Pagou em dia; 'sempre'"));
    gravarSenhaCliente(c, ana, QStringLiteral("segredo"));
    EXPECT_EQ(linhas(QStringLiteral("select creditoprovisorio, datacobranca, observacao, dataalteracaosenha is not null "
                                    "from clientes where nome='ANA'")),
              QStringList{"150.7500 2027-02-03 Pagou em dia; 'sempre' 1"});
    // Read apart from the other columns because the hash has a random salt and differs at each
    // run. Only its prefix and a verification can be checked.
    const QString senha = s(QStringLiteral("select senha from clientes where nome='ANA'"));
    EXPECT_TRUE(senha.startsWith(QStringLiteral("$argon2id$"))) << senha.toStdString();
    EXPECT_TRUE(acesso::confereSenha(senha, QStringLiteral("segredo")));
}

// The debt in cheques is what the customer's cheques still to receive add up to.
TEST_F(Filtros, DebitoEmChequesDosChequesAReceber)
{
    // Adds a cheque with the two flags that decide whether it still counts: depositado and
    // repassado.
    const auto cheque = [&](qint64 cli, int valor, const char* depositado, const char* repassado) {
        c.exec(QStringLiteral("insert into cheques (codigocliente, valorcheque, valor, depositado, repassado) "
                              "values (:c, :v, :v, :d, :r)"),
               {{"c", cli}, {"v", valor}, {"d", depositado}, {"r", repassado}});
    };
    // Only the first two count for Ana: 100 + 40 = 140. The 70 was deposited, the 20 was passed
    // on, and the 500 is another customer's.
    cheque(ana, 100, "N", "N");
    cheque(ana, 40, "N", "N");
    cheque(ana, 70, "S", "N");
    cheque(ana, 20, "N", "S");
    cheque(beto, 500, "N", "N");
    EXPECT_EQ(recalcularDebitoCheques(c, ana), Currency::fromUnits(140));
    // With no cheque at all the sum is zero, not an absent value.
    EXPECT_EQ(recalcularDebitoCheques(c, carla), Currency());
    // The sum is also stored in the customer's record. Beto still shows 0 despite his pending 500
    // because nobody recalculated him: the write touches only the customer asked for.
    EXPECT_EQ(linhas(QStringLiteral("select nome, debitoch from clientes order by nome")),
              (QStringList{"ANA 140.0000", "BETO 0.0000", "CARLA 0.0000"}));
}

} // namespace filtros_teste
