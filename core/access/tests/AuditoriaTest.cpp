/*
 * Exercises the audit trail from end to end: writing entries, querying them through filters,
 * laying them out as detailed and simple text reports, and opening the viewer screen. Each test
 * starts from emptied tables and a logged operator ANA at branch 00001, set by the fixture through
 * the program's globals. Rows come from the real writer, or from direct inserts where the test
 * needs a date or field it must fix itself. The screen tests script their dialogs beforehand,
 * because the call that opens the viewer returns only after the dialogs are answered.
 */
#include "AccessFixture.h"

#include "core/access/Access.h"
#include "core/access/screens/RelatorioAuditoriaTexto.h"
#include "core/access/screens/T_frmAuditoria.h"
#include "core/screens/T_frmMensagemAtualizacao.h"
#include "platform/report/PreviewWindow.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

using namespace accesstest;

namespace {

class AuditoriaTest : public AccessTest {
protected:
    void SetUp() override
    {
        // Must run first: the base set-up clears glb_operador, so the name assigned below would be
        // lost if the order were reversed.
        AccessTest::SetUp();
        testkit::clearTables({"filiais"});
        testkit::db().exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values "
                                          "('00001', 'Matriz', 'LOJA CENTRAL'), ('00002', 'Filial dois', 'LOJA 2')"));
        glb_operador = QStringLiteral("ANA");
        glb_titulo = QStringLiteral("TOLV.net - Enterprise");
        glb_versao = QStringLiteral("1.0");
        // Today is asked of the database because entries are dated by the server, whose day may
        // differ from this machine's.
        hoje = testkit::db().scalar(QStringLiteral("select current_date")).toDate();
    }
    // Names the user and branch explicitly, so a test can store entries of several operators
    // without changing the logged one.
    static void escrever(const QString& tabela, const QString& acao, qint64 doc, const QString& usuario,
                         const QString& filial = QStringLiteral("00001"), const QString& obs = QString())
    {
        acesso::RegistroAuditoria r;
        r.tabela = tabela;
        r.acao = acao;
        r.documento = doc;
        r.usuario = usuario;
        r.codigofilial = filial;
        r.observacao = obs;
        acesso::registrarAuditoria(testkit::db(), r);
    }
    // Reduces the result to its actions in the order the query returns them, so comparing with a
    // list checks the order as well as the content.
    QStringList acoes(const acesso::FiltroAuditoria& f)
    {
        const DataSet ds = acesso::consultarAuditoria(testkit::db(), f);
        QStringList l;
        for (int i = 0; i < ds.recordCount(); ++i)
            l << ds.field(i, "acao").asString();
        return l;
    }
    // Start and end are the same day, and both ends count: entries written today are found. The
    // other filter fields keep their defaults, which restrict nothing.
    acesso::FiltroAuditoria periodo() const
    {
        acesso::FiltroAuditoria f;
        f.inicio = hoje;
        f.fim = hoje;
        return f;
    }
    QDate hoje;
};

TEST_F(AuditoriaTest, EscritorUsaDataDoServidorEOperadorLogado)
{
    // This overload receives only table and action; the checks below show that user and branch
    // come from the globals, date and time are filled in, and the document number is 0.
    const quint64 id = acesso::registrarAuditoria(QStringLiteral("Acesso"), QStringLiteral("Login no sistema"));
    const DataSet ds =
        testkit::db().select(QStringLiteral("select * from auditoria where id = :id"), {{QStringLiteral("id"), id}});
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(0, "usuario").asString(), QStringLiteral("ANA"));
    EXPECT_EQ(ds.field(0, "codigofilial").asString(), QStringLiteral("00001"));
    EXPECT_EQ(ds.field(0, "data").asDate(), hoje);
    // The time depends on when the test runs, so only its presence is checked.
    EXPECT_FALSE(ds.field(0, "hora").isNull());
    EXPECT_EQ(ds.field(0, "documento").asInteger(), 0);
}

TEST_F(AuditoriaTest, FiltrosDaConsulta)
{
    // Five entries of today, three of them with document 15 spread over two tables, so that each
    // filter picks a different subset.
    escrever(QStringLiteral("Clientes"), QStringLiteral("Estorno de quitação"), 15, QStringLiteral("ANA"));
    escrever(QStringLiteral("Clientes"), QStringLiteral("Alteração de cadastro"), 15, QStringLiteral("BIA"));
    escrever(QStringLiteral("Venda"), QStringLiteral("Exclusão de cupom"), 900, QStringLiteral("ANA"),
             QStringLiteral("00002"));
    escrever(QStringLiteral("caixa"), QStringLiteral("Sangria"), 0, QStringLiteral("BIA"));
    escrever(QStringLiteral("Contas a pagar"), QStringLiteral("Quitação"), 15, QStringLiteral("ANA"));
    // Inserted directly because the writer dates entries today; this one must fall on the day
    // before.
    testkit::db().exec(QStringLiteral("insert into auditoria (codigofilial, usuario, data, tabela, acao) "
                                      "values ('00001', 'ANA', current_date - interval 1 day, 'Acesso', 'Ontem')"));

    auto f = periodo();
    EXPECT_EQ(acoes(f).size(), 5);
    f.departamento = acesso::Departamento::Estornos;
    // "Quitação" of accounts payable must not appear here, although its text resembles the
    // reversal's.
    EXPECT_EQ(acoes(f), QStringList({QStringLiteral("Estorno de quitação")}));
    f = periodo();
    f.departamento = acesso::Departamento::ContasAPagar;
    EXPECT_EQ(acoes(f), QStringList({QStringLiteral("Quitação")}));
    f = periodo();
    f.codigoCliente = 15; // any department whose documento holds the code
    EXPECT_EQ(acoes(f).size(), 3);
    f.documento = 900; // both typed: both must equal documento
    EXPECT_TRUE(acoes(f).isEmpty());
    f = periodo();
    f.operador = QStringLiteral("BIA");
    EXPECT_EQ(acoes(f), QStringList({QStringLiteral("Alteração de cadastro"), QStringLiteral("Sangria")}));
    f = periodo();
    // The filter takes the code followed by a name, while the rows store only the code, so the
    // match must rest on 00002.
    f.filial = QStringLiteral("00002 FILIAL DOIS");
    EXPECT_EQ(acoes(f), QStringList({QStringLiteral("Exclusão de cupom")}));
    f = periodo();
    // Widening the start by one day brings in yesterday's entry; today has none in this
    // department, so it comes back alone.
    f.inicio = hoje.addDays(-1);
    f.departamento = acesso::Departamento::Acessos;
    EXPECT_EQ(acoes(f), QStringList({QStringLiteral("Ontem")}));
    // Text typed in a filter is a value, never SQL.
    f = periodo();
    // Were this text spliced into the statement, its "or" would hold for all rows; as a plain
    // value it equals no operator's name.
    f.operador = QStringLiteral("ANA' or '1'='1");
    EXPECT_TRUE(acoes(f).isEmpty());
}

TEST_F(AuditoriaTest, RelatorioDetalhadoComObservacaoDeVariasLinhas)
{
    // Fixed date and time make the printed lines predictable. The doubled backslashes reach the
    // server as \r\n, which it turns into a real line break inside the note.
    testkit::db().exec(QStringLiteral(
        "insert into auditoria (codigofilial, usuario, usuariosolicitante, data, hora, tabela, acao, documento, local, observacao) "
        "values ('00001', 'CAIXA', 'SUPER', '2026-03-05', '14:30:15', 'Geral', 'Desconto', 77, 'JOSE', 'linha um\\r\\nlinha dois')"));
    const DataSet ds = testkit::db().select(QStringLiteral("select * from auditoria"));
    // Filled by position: shop name, operator, branch, program title, version and moment of
    // printing. The lines checked below show where most of them land.
    acesso::CabecalhoAuditoria c{QStringLiteral("LOJA CENTRAL"), QStringLiteral("ANA"),
                                 QStringLiteral("00001 MATRIZ"), QStringLiteral("TOLV.net - Enterprise"),
                                 QStringLiteral("1.0"),          QDateTime(QDate(2026, 3, 6), QTime(9, 5, 7))};
    const report::TextReport r = acesso::relatorioDetalhado(ds, c);
    // Pages count from 1 but the list from 0, so l.at(5) is the sixth line of the page.
    const QStringList l = r.pageLines(1);
    // The id is generated by the database, so the expected text is built from the row read back.
    const QString id = ds.field(0, "id").asString();
    EXPECT_TRUE(l.at(1).startsWith(QStringLiteral("Auditoria de Operadores - detalhada ")));
    EXPECT_TRUE(l.at(1).endsWith(QStringLiteral("Data: 06/03/2026")));
    EXPECT_EQ(l.at(1).size(), 80);
    EXPECT_TRUE(l.at(2).startsWith(QStringLiteral("Op.:ANA")));
    EXPECT_TRUE(l.at(2).endsWith(QStringLiteral("Hora:   09:05:07")));
    EXPECT_EQ(l.at(3), QStringLiteral("Filial : 00001 MATRIZ"));
    // One blank plus 79 signs keeps the rule at the page's 80 columns.
    EXPECT_EQ(l.at(4), QStringLiteral(" ") + QString(79, QLatin1Char('=')));
    EXPECT_EQ(l.at(5),
              QStringLiteral(" [id /data]:Ocorrência ") + id + QStringLiteral(" registrada em 05/03/2026 - 14:30:15"));
    EXPECT_EQ(l.at(6), QStringLiteral(" [Usuário] :CAIXA  Usuário da liberação:SUPER"));
    EXPECT_EQ(l.at(7), QStringLiteral(" [Local]   :Geral [DOCUMENTO]:77"));
    EXPECT_EQ(l.at(8), QStringLiteral(" [Ação ]   :Desconto"));
    EXPECT_EQ(l.at(9), QStringLiteral(" [Ponto ]  :JOSE"));
    EXPECT_TRUE(l.at(10).startsWith(QStringLiteral(" [OBS. ] :")));
    // The line break in the note must open a new printed line, moving the blank line and closing
    // rule to indexes 12 and 13.
    EXPECT_TRUE(l.at(10).contains(QStringLiteral("linha um")));
    EXPECT_TRUE(l.at(11).contains(QStringLiteral("linha dois")));
    EXPECT_TRUE(l.at(12).isEmpty());
    EXPECT_EQ(l.at(13), QString(80, QLatin1Char('-')));
    // The footer stays at the bottom of the page even though the single entry ends at index 13.
    EXPECT_EQ(l.at(62), QString(80, QLatin1Char('=')));
    EXPECT_TRUE(l.at(63).endsWith(QStringLiteral("Página: 001")));
    EXPECT_TRUE(l.at(63).contains(QStringLiteral("TOLV.net - Enterprise - 1.0")));
}

TEST_F(AuditoriaTest, RelatorioSimplesNomeiaODepartamentoEQuebraPagina)
{
    // A page holds 54 entries, at indexes 6 to 59. Of sixty, Sangria 0 to 53 fill the first page
    // and the remaining six start again at index 6 of the second.
    for (int i = 0; i < 60; ++i)
        escrever(QStringLiteral("caixa"), QStringLiteral("Sangria %1").arg(i), 0, QStringLiteral("BIA"));
    auto f = periodo();
    f.departamento = acesso::Departamento::Caixa;
    const DataSet ds = acesso::consultarAuditoria(testkit::db(), f);
    acesso::CabecalhoAuditoria c{QStringLiteral("LOJA"), QStringLiteral("ANA"), QStringLiteral("TODAS"),
                                 QStringLiteral("T"),    QStringLiteral("V"),   QDateTime(hoje, QTime(10, 0))};
    // The department is passed apart from the data because the heading prints its name.
    const report::TextReport r = acesso::relatorioSimples(ds, c, f.departamento);
    ASSERT_EQ(r.page(), 2); // lines 7..60 on the first page, the rest on the second
    const QStringList l = r.pageLines(1);
    EXPECT_TRUE(l.at(2).startsWith(QStringLiteral("Op.:ANA  Ação : caixa")));
    EXPECT_EQ(l.at(4),
              QStringLiteral("[id    ][data/hora    ][ acao                                ][ operador       ]"));
    EXPECT_TRUE(l.at(6).contains(QStringLiteral("Sangria 0")));
    EXPECT_TRUE(l.at(6).contains(QStringLiteral("BIA")));
    EXPECT_TRUE(l.at(59).contains(QStringLiteral("Sangria 53")));
    EXPECT_TRUE(r.pageLines(2).at(6).contains(QStringLiteral("Sangria 54")));
    EXPECT_TRUE(r.pageLines(2).at(63).endsWith(QStringLiteral("Página: 002")));
}

TEST_F(AuditoriaTest, TelaSemDireitoNegaEComDireitoMostraARevisao)
{
    // Created without rights, so the first attempt to open must be refused with a message and
    // return false.
    criarOperador(QStringLiteral("ANA"), QStringLiteral("a"));
    testkit::Responder r;
    EXPECT_FALSE(T_frmAuditoria::abrir(QStringLiteral("relauditoria")));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Acesso negado  !")}));

    testkit::db().exec(QStringLiteral("update senhas set relauditoria = 'S' where operador = 'ANA'"));
    escrever(QStringLiteral("Acesso"), QStringLiteral("Login no sistema"), 0, QStringLiteral("ANA"));
    // Drops the refusal already recorded, so the final comparison sees only the messages of the
    // second attempt.
    r.clear();
    QString texto;
    // Runs while the viewer is open, driving it by direct calls. The cast to a reference throws if
    // some other dialog appears.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmAuditoria&>(d);
        EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001 MATRIZ"));
        EXPECT_EQ(f.cboOperador->currentText(), QStringLiteral("TODOS"));
        EXPECT_EQ(f.DataI->date(), QDate::currentDate());
        // An empty period first.
        f.DataI->setDate(QDate(2001, 1, 1));
        f.DataF->setDate(QDate(2001, 1, 2));
        // No entry exists in 2001, so this must give only the "Nenhuma ocorrência" message; no
        // preview is prepared for it.
        f.BitBtn6Click();
        f.DataI->setDate(hoje);
        f.DataF->setDate(hoje);
        f.setDepartamento(acesso::Departamento::Acessos);
        // The answer and the preview handler have to be in place before the click, which asks the
        // question and opens the preview before returning.
        r.answer(false); // "Mostrar detalhado ?" -> simple
        r.onDialog([&](QDialog& p) {
            const auto& prev = dynamic_cast<report::PreviewWindow&>(p);
            EXPECT_EQ(prev.document().title, QStringLiteral("Auditoria de usuários simples"));
            // Marks that the preview was really reached; without the check at the end, a preview
            // that never opened would skip its expectations unnoticed.
            texto = QStringLiteral("ok");
            return 0;
        });
        f.BitBtn6Click();
        return 0;
    });
    EXPECT_TRUE(T_frmAuditoria::abrir(QStringLiteral("relauditoria")));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Nenhuma ocorrência registrada no período!"),
                                      QStringLiteral("Mostrar detalhado ?")}));
    EXPECT_EQ(texto, QStringLiteral("ok"));
}

TEST_F(AuditoriaTest, AvisoDeAtualizacaoAoAbrir)
{
    criarOperador(QStringLiteral("ANA"), QStringLiteral("a"), {QStringLiteral("relauditoria")});
    testkit::clearTables({"mensagematualizacao", "mensagematualizacaolida"});
    // Replaces the fixture's "1.0" so that the running version equals the one in the notice
    // inserted below.
    glb_versao = QStringLiteral("9.9");
    testkit::db().exec(QStringLiteral(
        "insert into mensagematualizacao (versao, form, mensagem) values ('9.9', '_frmAuditoria', 'Novo filtro')"));
    testkit::Responder r;
    int avisos = 0;
    // The handlers answer dialogs in the order they are registered: the notice must come first,
    // then the viewer. A pointer cast gives null for another type, so a wrong order fails the
    // expectation instead of throwing.
    r.onDialog([&](QDialog& d) {
        ++avisos;
        EXPECT_NE(dynamic_cast<T_frmMensagemAtualizacao*>(&d), nullptr);
        return 0;
    });
    r.onDialog([](QDialog&) { return 0; }); // the viewer itself
    EXPECT_TRUE(T_frmAuditoria::abrir(QStringLiteral("relauditoria")));
    EXPECT_EQ(avisos, 1);
}

} // namespace
