// The agenda: the lists an operator sees, the entry checks, the printout, and the tab driven as a
// person drives it.
#include "core/Agenda.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/RelatorioAgenda.h"
#include "core/screens/T_frmAgenda.h"
#include "core/screens/T_frmAgendaAddCompromisso.h"
#include "core/tests/Apoio.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// The day all the expectations hang on: it is a Tuesday, and the ages are counted from 2026, so
// changing it means recomputing day labels, ages and printed dates.
const QDate kHoje(2026, 3, 10);

// Prepares an empty agenda, a fixed clock and the session globals. The operator ANA set here is
// what new entries receive as user and visibility, so the rows read back after driving the windows
// depend on it.
class AgendaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apontarParaBancoDeTeste();
        relogio::fixarAgora(QDateTime(kHoje, QTime(9, 0)));
        relogio::setEsperaInstantanea(true);
        testkit::clearTables({"agenda"});
        glb_operador = QStringLiteral("ANA");
        glb_filial = QStringLiteral("00001");
        glb_data = kHoje;
    }
    void TearDown() override { relogio::fixarAgora(QDateTime()); }

    // Writes a row straight into the table, past the checks of the entry window, so a test can set
    // up past dates or finished entries without answering questions. The values are bound as
    // parameters, not spliced into the text.
    static void entrada(const QString& usuario, const QDate& data, const QString& hora, const QString& resumo,
                        const QString& vis, const QString& tipo = QStringLiteral("COMPROMISSO"),
                        const QString& status = QStringLiteral("PENDENTE"))
    {
        testkit::db().exec(
            QStringLiteral("insert into agenda (usuario, data, hora, resumo, tipo, visibilidade, status, "
                           "acao) values (:u, :d, :h, :r, :t, :v, :s, 'Nenhuma ação')"),
            {{"u", usuario}, {"d", data}, {"h", hora}, {"r", resumo}, {"t", tipo}, {"v", vis}, {"s", status}});
    }

    // Reduces a list to "summary|age" strings in list order, so one comparison checks which rows
    // came, their order and their age. The age is empty for an ordinary entry: "PROPRIA|" against
    // "NIVER DO ZE|10".
    static QStringList resumos(const DataSet& d)
    {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, "resumo").asString() + "|" + d.field(i, "anos").asString();
        return l;
    }
};

TEST_F(AgendaTest, ListasMostramOQueDizRespeitoAoOperadorEOsAniversariosDoDia)
{
    // The rows differ by one trait at a time. DE OUTRO is addressed to CARLA and must stay hidden
    // from ANA, while NIVER DO ZE has the same visibility and is still listed, because it is a
    // birthday that falls today.
    entrada("ANA", kHoje, "08:00", "PROPRIA", "ANA");
    entrada("BETO", kHoje, "09:00", "PARA ANA", "ANA");
    entrada("BETO", kHoje, "10:00", "PARA TODOS", "Todos");
    entrada("BETO", kHoje, "11:00", "DE OUTRO", "CARLA");
    entrada("BETO", QDate(2016, 3, 10), "07:00", "NIVER DO ZE", "CARLA", "ANIVERSARIO");
    entrada("BETO", QDate(2016, 3, 11), "07:00", "NIVER AMANHA", "Todos", "ANIVERSARIO");
    entrada("ANA", kHoje.addDays(-3), "08:00", "ATRASADA", "ANA");
    entrada("ANA", kHoje.addDays(-2), "08:00", "FEITA", "ANA", "TAREFA", "CONCLUIDO");
    entrada("ANA", kHoje.addDays(2), "08:00", "FUTURA", "ANA");

    struct Caso {
        agenda::Condicao condicao;
        QDate dia;
        QStringList esperado;
    };
    // Both birthdays are from 2016, hence the age 10 in 2026. The open list leaves out FEITA,
    // which is finished, and FUTURA, two days ahead, but keeps ATRASADA from three days ago. In
    // each list the rows run by date and then by hour.
    const Caso casos[] = {
        {agenda::Condicao::Dia, kHoje, {"NIVER DO ZE|10", "PROPRIA|", "PARA ANA|", "PARA TODOS|"}},
        // Another day: that day's entries, and today's birthdays still.
        {agenda::Condicao::Dia, kHoje.addDays(-3), {"NIVER DO ZE|10", "ATRASADA|"}},
        {agenda::Condicao::NaoConcluidas,
         {},
         {"NIVER DO ZE|10", "NIVER AMANHA|10", "ATRASADA|", "PROPRIA|", "PARA ANA|", "PARA TODOS|"}},
    };
    for (const Caso& c : casos) {
        // The operator is passed in lower case while the rows hold ANA, so the match must not
        // depend on case.
        const DataSet d = agenda::listar(testkit::db(), "ana", kHoje, c.condicao, c.dia);
        EXPECT_EQ(resumos(d), c.esperado) << c.dia.toString().toStdString();
    }
}

TEST_F(AgendaTest, VerificacoesDaEntradaNaOrdemComSuasMensagens)
{
    // One entry that breaks four rules at once: an action outside the accepted ones, yesterday's
    // date, no summary and a finished status. This shows that the checks are collected together
    // and do not stop at the first.
    agenda::Compromisso e;
    e.data = kHoje.addDays(-1);
    e.acao = "Abrir a gaveta";
    e.status = "CONCLUIDO";
    const auto v = agenda::verificar(e, true, kHoje);
    // The size is asserted before the elements are read by index, and the index fixes the order in
    // which the operator meets the messages.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].texto, "Campo \"Executar ação\" preenchido de maneira incorreta!");
    EXPECT_EQ(v[1].texto, "Compromisso com data anterior, confirma?");
    EXPECT_TRUE(v[1].pergunta);
    EXPECT_EQ(v[2].texto, "Você deve informar um resumo para o compromisso!");
    EXPECT_EQ(v[3].texto, "Você está marcou como concluído, Confirma?");
    // A change asks neither about the past date nor the status.
    e.acao = "Executar backup";
    e.resumo = "X";
    EXPECT_TRUE(agenda::verificar(e, false, kHoje).empty());
    // A null date still yields one check even on a change, but with an empty text, so a caller
    // cannot take an empty text to mean that the entry passed.
    e.data = QDate();
    ASSERT_EQ(agenda::verificar(e, false, kHoje).size(), 1u);
    EXPECT_TRUE(agenda::verificar(e, false, kHoje)[0].texto.isEmpty());
}

TEST_F(AgendaTest, RelatorioPoeAsLinhasNasColunasEContinuaNaSegundaPagina)
{
    for (int i = 0; i < 55; ++i)
        entrada("ANA", kHoje, QString("%1:00").arg(i % 24, 2, 10, QChar('0')),
                QString("ITEM %1").arg(i, 2, 10, QChar('0')), "ANA");
    const DataSet d = testkit::db().select("select * from agenda order by id");
    CabecalhoAgenda cab{"LOJA", "123", "456", "terça-feira, 10/03/26", "ANA"};
    const report::TextReport r = relatorioAgenda(d, cab);
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1);
    EXPECT_EQ(p1[2], "COMPROMISSOS PARA O DIA terça-feira, 10/03/26");
    EXPECT_EQ(p1[3], "Op.:ANA");
    EXPECT_EQ(p1[5], "[  DATA  ][ HORA ][ COMPROMISSO                                               ]");
    EXPECT_EQ(p1[7], "10/03/26 00:00   ITEM 00");
    EXPECT_EQ(p1[60], "10/03/26 05:00   ITEM 53");
    EXPECT_EQ(p1[62], QString(80, '='));
    const QStringList p2 = r.pageLines(2);
    EXPECT_EQ(p2[0].trimmed(), "LOJA");
    EXPECT_EQ(p2[7], "10/03/26 06:00   ITEM 54");
    EXPECT_EQ(p2[9], "Total de compromissos listados =>55");
}

// A new operator adds an appointment and a birthday on the tab, sees them, lists the open ones and
// prints the day, with keys and clicks only.
TEST_F(AgendaTest, NovoCompromissoEAniversarioPeloTeclado)
{
    testkit::Responder r;
    T_frmAgenda tab;
    testkit::mostrar(tab);
    EXPECT_EQ(tab.lblDia->text(), "terça-feira, 10/03/26");
    EXPECT_EQ(tab.linhas(), 0);

    // Queues the handler for the entry window and only then clicks, since the window is modal and
    // the click does not return until it closes. That also keeps the captured reference to the
    // typing function valid while the handler runs.
    auto novo = [&](const std::function<void(T_frmAgendaAddCompromisso&)>& digitar) {
        r.onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_frmAgendaAddCompromisso&>(d);
            testkit::mostrar(f);
            digitar(f);
            testkit::clicar(f, "OK");
            return f.result();
        });
        testkit::clicar(tab, "Novo");
    };
    novo([](T_frmAgendaAddCompromisso& f) {
        EXPECT_EQ(testkit::nomeFocado(), "edData");
        // Return leaves the date as proposed, which is today, and the row read back below confirms
        // it.
        testkit::tecla(Qt::Key_Return);
        testkit::escolherComMouse(f.cbHora, "14:30");
        testkit::clicarEm(f.edResumo);
        testkit::digitar("reunião com fornecedor");
        EXPECT_EQ(f.edResumo->text(), QStringLiteral("REUNIÃO COM FORNECEDOR"));
    });
    // Birthday: the date is the date of birth, the summary is proposed when "Tipo" is left.
    novo([](T_frmAgendaAddCompromisso& f) {
        EXPECT_EQ(testkit::nomeFocado(), "edData");
        // Selecting the whole date first lets the typed one replace it, rather than editing the
        // section under the cursor.
        testkit::tecla(Qt::Key_A, Qt::ControlModifier);
        testkit::digitar("10/03/1990");
        EXPECT_EQ(f.edData->date(), QDate(1990, 3, 10));
        testkit::escolherComMouse(f.cbTipo, "Aniversário");
        EXPECT_EQ(f.lblData->text(), "Nascimento");
        EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Aniversário"));
        EXPECT_EQ(testkit::nomeFocado(), "cbTipo");
        // The summary is proposed when the type field loses focus, so this key has to come before
        // the summary is looked at. End then puts the cursor after the proposed text, wherever the
        // click left it, and the name is appended.
        testkit::tecla(Qt::Key_Return);
        testkit::clicarEm(f.edResumo);
        EXPECT_EQ(f.edResumo->text(), QStringLiteral("ANIVERSÁRIO DE "));
        testkit::tecla(Qt::Key_End);
        testkit::digitar("joão");
    });
    // Questions: the past date of the birthday was confirmed (default yes), then "Confirma dados".
    EXPECT_EQ(r.texts(), QStringList({"Confirma dados do compromisso?", "Compromisso com data anterior, confirma?",
                                      "Confirma dados do compromisso?"}));
    // The birthday keeps the year of birth in its date and gets 07:00 without an hour being
    // chosen. The type shown as "Aniversário" is stored without its accent, as ANIVERSARIO.
    EXPECT_EQ(testkit::linhas(testkit::db(), "select usuario, data, hora, resumo, tipo, visibilidade, status, acao "
                                             "from agenda order by id"),
              QStringList({"ANA 2026-03-10 14:30 REUNIÃO COM FORNECEDOR COMPROMISSO ANA PENDENTE Nenhuma ação",
                           "ANA 1990-03-10 07:00 ANIVERSÁRIO DE JOÃO ANIVERSARIO ANA PENDENTE Nenhuma ação"}));
    ASSERT_EQ(tab.linhas(), 2);
    // The birthday is row 0 because its 07:00 precedes 14:30, and its age is 2026 - 1990 = 36.
    // Only that row carries an icon in the type column.
    EXPECT_EQ(tab.modelo->data(tab.modelo->index(0, ModeloAgenda::Anos), Qt::DisplayRole).toString(), "36");
    EXPECT_FALSE(tab.modelo->data(tab.modelo->index(0, ModeloAgenda::Tipo), Qt::DecorationRole).isNull());
    EXPECT_TRUE(tab.modelo->data(tab.modelo->index(1, ModeloAgenda::Tipo), Qt::DecorationRole).isNull());

    // One day forward: only the birthday; back: both again.
    testkit::clicar(tab.btnMais);
    EXPECT_EQ(tab.lblDia->text(), "quarta-feira, 11/03/26");
    EXPECT_EQ(tab.linhas(), 1);
    testkit::clicar(tab.btnMenos);
    EXPECT_EQ(tab.linhas(), 2);
    testkit::clicar(tab, "Não Concluídas");
    EXPECT_EQ(tab.linhas(), 2);

    // The printout of the day, in the preview.
    int paginas = 0;
    // The page count is taken while the preview is open and the handler then closes it. The
    // counter starts at 0, so the check for 1 also fails if no preview appeared.
    r.onDialog([&](QDialog& d) {
        paginas = int(dynamic_cast<report::PreviewWindow&>(d).document().pages.size());
        return 0;
    });
    testkit::clicar(tab, "Imprimir");
    EXPECT_EQ(paginas, 1);
}

TEST_F(AgendaTest, ResumoVazioEAcaoDigitadaForaDaListaSaoRecusados)
{
    testkit::Responder r;
    T_frmAgendaAddCompromisso f;
    testkit::mostrar(f);
    testkit::clicarEm(f.cbAcao);
    f.cbAcao->lineEdit()->selectAll();
    testkit::digitar("Abrir gaveta");
    // The handler is called directly to read its result. Both refusals are reported in one pass,
    // the focus ends on the summary, the window stays open and nothing is written.
    EXPECT_FALSE(f.btnOKClick());
    EXPECT_EQ(r.texts(), QStringList({"Campo \"Executar ação\" preenchido de maneira incorreta!",
                                      "Você deve informar um resumo para o compromisso!"}));
    EXPECT_EQ(testkit::nomeFocado(), "edResumo");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(testkit::db().scalar("select count(*) from agenda").toInt(), 0);
}

TEST_F(AgendaTest, AlterarEExcluirPelaAba)
{
    entrada("ANA", kHoje, "08:00", "VISITA", "ANA");
    testkit::Responder r;
    T_frmAgenda tab;
    testkit::mostrar(tab);
    ASSERT_EQ(tab.linhas(), 1);
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmAgendaAddCompromisso&>(d);
        testkit::mostrar(f);
        EXPECT_EQ(f.edResumo->text(), "VISITA");
        // The window shows "Concluído", while the table receives the unaccented CONCLUIDO checked
        // below.
        testkit::escolherComMouse(f.cbStatus, "Concluído");
        testkit::clicar(f, "OK");
        return f.result();
    });
    testkit::clicar(tab, "Alterar");
    EXPECT_EQ(testkit::db().scalar("select status from agenda").toString(), "CONCLUIDO");
    EXPECT_FALSE(tab.modelo->data(tab.modelo->index(0, ModeloAgenda::Status), Qt::DecorationRole).isNull());
    // The id is read before the deletion because the question quotes it and the row is gone
    // afterwards.
    const QString id = testkit::db().scalar("select id from agenda").toString();
    testkit::clicar(tab, "Excluir");
    EXPECT_EQ(r.lastText(), "Deseja excluir o compromisso: \n\r" + id + " ?");
    EXPECT_EQ(tab.linhas(), 0);
    // With the list now empty, changing and printing must each stop at a message; no handler for
    // an entry window or a preview is queued here.
    testkit::clicar(tab, "Alterar");
    EXPECT_EQ(r.lastText(), "Não foi encontrada nenhuma anotação!");
    testkit::clicar(tab, "Imprimir");
    EXPECT_EQ(r.lastText(), "Nenhum evento para imprimir !");
}

} // namespace
