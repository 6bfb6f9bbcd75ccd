// The NF-e queue monitor: the statement and the rows of each search, the icons by return code, the
// marks shared by every workstation, the hand-back of a row to the emitter (refused once authorised,
// also when the authorisation came after the list was read), the DANFE and preview programs, and the
// window driven by keys while the simulated emitter answers the queue.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "devices/EmissorNFe.h"
#include "invoices/MonitorNFe.h"
#include "invoices/screens/T_frmEmissorNFeZK.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace monitor_nfe_test {

using namespace testkit;

// The working date and the emission dates derive from this day, but the processing times in SetUp,
// the expected "14/12/2026 10:00" and the "2612" in the simulated key are written out. Moving the
// day means changing those too.
const QDate hoje(2026, 12, 14);

// Each invoice is a pair of rows, its data in cbd001 and its queue state in nfe012, tied by
// number, series and branch. SetUp writes six of them: two waiting ('N') and four already
// processed ('X') with different return codes. The tests change the queue through the monitor's
// functions, the simulated emitter or plain SQL, and then compare the listing or the table.
// Programs are recorded instead of started.
class MonitorNFeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_data = hoje;
        // The home is a temporary folder, so the emitter's settings and program do not exist until
        // a test creates them there.
        paths::setHomeForTests(home.path());
        clearTables({"cbd001", "nfe012", "filiais", "senhas"});
        c.exec("insert into senhas (operador, filialacesso) values ('ANA', 'Todas'), ('RUI', '00002')");
        c.exec("insert into filiais (codigofilial, descricao) values ('00001', 'MATRIZ'), ('00002', 'CENTRO')");
        //        number serie branch  recipient        products  total    emitted       status proc
        fila(121, "1", "00001", "MARIA SILVA", "150.129", "160.999", hoje, 0, "N");
        // Same number and series as the row before, in another branch: the branch is needed to
        // tell the two apart.
        fila(121, "1", "00002", "MARIA SOUZA", "10", "10", hoje, 0, "N");
        // Yesterday's invoice, the one with an access key and return code 100; its name carries a
        // percent sign for the recipient search.
        fila(122, "1", "00001", "JOSE 100% LTDA", "20", "20", hoje.addDays(-1), 100, "X", "2026-12-13 18:30:00",
             "26261200000000000191550010000001221000000010");
        // The underscore in the name is there for the recipient search, since LIKE would otherwise
        // take it as any one character.
        fila(5, "2", "00001", "ANA_B", "30", "30", hoje, 101, "X", "2026-12-14 09:00:00");
        fila(7, "2", "00002", "BETO", "40", "40", hoje, 150, "X");
        // Five days old: outside the day's list, but within a search that has no dates.
        fila(8, "2", "00001", "CARLA", "50", "50", hoje.addDays(-5), 539, "X");
        programas.clear();
        // Stands in for the real launcher and reports success. It keeps the file name without its
        // folder, because the temporary home has a different path on each run.
        notas::iniciadorProgramasNFe() = [this](const QString& p, const QStringList& a) {
            programas << QFileInfo(p).fileName() + QLatin1Char(' ') + a.join(QLatin1Char(' '));
            return true;
        };
        relogio::setEsperaInstantanea(true);
    }
    // The setting is global and would otherwise carry over into the tests that run next.
    void TearDown() override { relogio::setEsperaInstantanea(false); }

    // Writes the invoice and its queue row together; with one of the two missing, the monitor's
    // join would not list it.
    void fila(qint64 numero, const char* serie, const char* filial, const char* nome, const char* produtos,
              const char* total, QDate emissao, int status, const char* proc, const char* processada = nullptr,
              const char* chave = "")
    {
        c.exec("insert into cbd001 (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdxNome_dest, CbdvProd_ttlnfe, "
               "CbdvNF, CbddEmi) values (:n, :s, :f, :nome, :p, :t, :e)",
               {{"n", numero}, {"s", serie}, {"f", filial}, {"nome", nome}, {"p", produtos}, {"t", total},
                {"e", emissao}});
        // A null processada is stored as SQL NULL, so an invoice not yet processed cannot match a
        // processing period. The mark starts as 'N' and the action as 'E'.
        c.exec("insert into nfe012 (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdStsRetCodigo, CbdProcStatus, "
               "CbdDtaProcessamento, CbdNFEChaAcesso, CbdMarca, CbdAcao) values (:n, :s, :f, :st, :p, :d, :k, 'N', "
               "'E')",
               {{"n", numero},
                {"s", serie},
                {"f", filial},
                {"st", status},
                {"p", proc},
                {"d", processada ? QVariant(QString::fromLatin1(processada)) : QVariant()},
                {"k", chave}});
    }
    // Number/series/branch of each listed row.
    static QStringList chaves(const DataSet& d)
    {
        QStringList l;
        // The branch is part of the text because 121/1 exists in two of them.
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, "CbdNtfNumero").asString() + "/" + d.field(i, "CbdNtfSerie").asString() + "/" +
                     d.field(i, "cbdcodigofilial").asString();
        return l;
    }
    // The member hides the function of the same name, so the call inside must name testkit or it
    // would find itself.
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }

    Connection& c = testkit::db();
    // A new fixture object is made for each test, and with it a new empty folder, which is deleted
    // when the object goes.
    QTemporaryDir home;
    QStringList programas;
};

// Builds the branch filter from three sources: what the combo shows, which branches the operator
// may see, and the branch logged in at the moment of the call.
notas::FiltroFilial filial(const char* combo, const char* acesso = "Todas")
{
    notas::FiltroFilial f;
    f.textoCombo = QString::fromUtf8(combo);
    f.filialAcesso = QString::fromUtf8(acesso);
    f.filialLogada = glb_filial;
    return f;
}

TEST_F(MonitorNFeTest, CadaPesquisaMontaSuaConsultaELista)
{
    const QString base = notas::sqlBaseMonitorNFe;
    // The expected statements below are built from this same constant, so its two ends are checked
    // on their own. The branch in the join keeps 121/1 at two rows; on number and series alone
    // each invoice would meet both queue rows and give four.
    ASSERT_TRUE(base.startsWith("SELECT n.CbdMarca, n.CbdStsRetCodigo, n.CbdProcStatus, n.CbdNtfNumero,"));
    ASSERT_TRUE(base.endsWith("AND n.cbdcodigofilial=c.cbdcodigofilial "));
    const QString ordem = " order by n.cbdntfnumero, n.cbdntfserie, n.cbdcodigofilial ";
    // The branch is not in the grouping, so with "Todas" the two invoices 121/1 become one line.
    const QString grupo = " GROUP BY n.cbdntfnumero, n.CbdNtfSerie ";

    // Opening: the day's NF-e of every branch, though the combo shows a branch.
    const auto abertura = notas::consultaAbertura(hoje, filial("00001 MATRIZ"));
    // No branch condition is added although the combo shows 00001. Both ends of the period count,
    // so today's four invoices are listed while 122 and 8 stay out.
    EXPECT_EQ(abertura.sql, base + "and c.cbddemi>=:inicio and c.cbddemi<=:fim" + ordem);
    EXPECT_EQ(chaves(notas::listarMonitor(c, abertura)),
              (QStringList{"5/2/00001", "7/2/00002", "121/1/00001", "121/1/00002"}));

    // An empty sql means that just the listed rows are compared; q holds nothing when a search was
    // given nothing to look for.
    struct Caso {
        const char* nome;
        std::optional<notas::ConsultaMonitor> q;
        QString sql;
        QStringList linhas;
    };
    // Two cases rest on edges. Invoice 5 was processed at 09:00 on the end day, so an end at
    // midnight would lose it, while 122, processed the evening before, stays out. For the operator
    // held to 00002, "Todas" in the combo still lists 121/1 of that branch alone.
    const std::vector<Caso> casos = {
        {"number only, one branch", notas::consultaNumeroSerie("121", "", filial("00001 MATRIZ")),
         base + " and n.cbdntfnumero=:numero and n.cbdcodigofilial=:filial" + grupo + ordem, {"121/1/00001"}},
        {"series only, every branch: one line per number",
         notas::consultaNumeroSerie("", "1", filial("Todas")), base + " and n.cbdntfserie=:serie" + grupo + ordem,
         {"121/1/00001", "122/1/00001"}},
        {"number and series", notas::consultaNumeroSerie("5", "2", filial("Todas")),
         base + " and n.cbdntfnumero=:numero and n.cbdntfserie=:serie" + grupo + ordem, {"5/2/00001"}},
        {"recipient: a typed % is a percent sign", notas::consultaDestinatario("100%", filial("Todas")),
         base + "and c.cbdxnome_dest like :nome" + ordem, {"122/1/00001"}},
        {"recipient: a typed _ is an underscore", notas::consultaDestinatario("A_B", filial("Todas")), QString(),
         {"5/2/00001"}},
        {"recipient across branches", notas::consultaDestinatario("MARIA", filial("00001 MATRIZ")), QString(),
         {"121/1/00001", "121/1/00002"}},
        {"access key", notas::consultaChave("26261200000000000191550010000001221000000010", filial("Todas")),
         base + " and n.cbdnfechaacesso=:chave" + grupo + ordem, {"122/1/00001"}},
        {"emission period and branch", notas::consultaPeriodo(false, hoje.addDays(-5), hoje, filial("00002 CENTRO"), true),
         base + "and c.cbddemi>=:inicio and c.cbddemi<=:fim and n.cbdcodigofilial=:filial" + grupo + ordem,
         {"7/2/00002", "121/1/00002"}},
        {"processing period counts the whole end day",
         notas::consultaPeriodo(true, hoje, hoje, filial("Todas"), true), QString(), {"5/2/00001"}},
        {"an operator held to his branch cannot type Todas",
         notas::consultaNumeroSerie("", "1", filial("Todas", "00002")), QString(), {"121/1/00002"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Stops the test before an empty optional is dereferenced.
        ASSERT_TRUE(k.q.has_value());
        if (!k.sql.isEmpty()) {
            EXPECT_EQ(k.q->sql, k.sql);
        }
        EXPECT_EQ(chaves(notas::listarMonitor(c, *k.q)), k.linhas);
    }
    // A blank counts as nothing typed, so no statement is built and the table is not searched
    // without a condition.
    EXPECT_FALSE(notas::consultaNumeroSerie(" ", "", filial("Todas")).has_value());
    EXPECT_FALSE(notas::consultaChave("", filial("Todas")).has_value());
}

TEST_F(MonitorNFeTest, IconesPorCodigoDeRetornoEEstadoDeEnvio)
{
    using I = notas::IconeStatus;
    // The neighbours fix the limits: 99 has no icon next to 100, and 200 has none while 201 is
    // already a rejection. 102 also counts as rejected, and 150 has no icon.
    const std::pair<qint64, I> casos[] = {{0, I::Aguardando}, {100, I::Autorizada}, {101, I::Cancelada},
                                          {102, I::Rejeitada}, {150, I::Nenhum},    {201, I::Rejeitada},
                                          {99, I::Nenhum},     {200, I::Nenhum},    {539, I::Rejeitada}};
    for (const auto& [codigo, icone] : casos)
        EXPECT_EQ(notas::iconeStatus(codigo), icone) << codigo;
    EXPECT_EQ(notas::legendaStatus(I::Rejeitada), "Rejeitada / Inutilizada");
    EXPECT_EQ(notas::iconeEnvio("N"), notas::IconeEnvio::Fila);
    EXPECT_EQ(notas::iconeEnvio("V"), notas::IconeEnvio::Previsualizacao);
    EXPECT_EQ(notas::iconeEnvio("X"), notas::IconeEnvio::Processada);
    // A state without an icon of its own falls back to Nenhum.
    EXPECT_EQ(notas::iconeEnvio("P"), notas::IconeEnvio::Nenhum);
}

TEST_F(MonitorNFeTest, MarcaAlternaAsDuasFiliaisEDesmarcarLimpaSoAsListadas)
{
    // The call names number and series but no branch, so both invoices 121/1 change. The last
    // argument is the mark as now shown, and the new mark is returned.
    EXPECT_EQ(notas::alternarMarca(c, 121, "1", "N"), "S");
    EXPECT_EQ(linhas("select cbdcodigofilial, cbdmarca from nfe012 where cbdntfnumero=121 order by 1"),
              (QStringList{"00001 S", "00002 S"}));
    c.exec("update nfe012 set cbdmarca='S'");
    // Listed: branch 00002's rows of today.
    const DataSet lista =
        notas::listarMonitor(c, notas::consultaPeriodo(false, hoje, hoje, filial("00002 CENTRO"), true));
    // Clearing goes by the listed rows, branch included: 121 loses its mark in 00002 and keeps it
    // in 00001, unlike the toggle above, which changes both.
    notas::desmarcarListadas(c, lista);
    EXPECT_EQ(linhas("select concat(cbdntfnumero,'/',cbdcodigofilial), cbdmarca from nfe012 order by inc"),
              (QStringList{"121/00001 S", "121/00002 N", "122/00001 S", "5/00001 S", "7/00002 N", "8/00001 S"}));
    EXPECT_EQ(notas::alternarMarca(c, 121, "1", "S"), "N");
}

TEST_F(MonitorNFeTest, ReenvioVoltaAFilaMenosDaNotaAutorizadaOuDeOutraFilial)
{
    using R = notas::ResultadoReenvio;
    // Leaves traces of a cancellation in the row, so that the resend has a value to reset in every
    // column checked below.
    c.exec("update nfe012 set CbdStsRetNome='Cancelamento homologado', CbdSituacao=3, CbdAcao='C' where "
           "cbdntfnumero=5");
    // The fourth argument is the branch of the row and the last one the branch logged in; they
    // must agree for the resend to go through.
    EXPECT_EQ(notas::reenviarNFe(c, 5, "2", "00001", "00001"), R::Reenviada);
    // The brackets make an emptied CbdStsRetNome visible; without them it would be lost in the
    // joined line.
    EXPECT_EQ(linhas("select CbdSituacao, CbdStsRetCodigo, CbdProcStatus, CbdAcao, concat('[',CbdStsRetNome,']') "
                     "from nfe012 where cbdntfnumero=5"),
              QStringList{"0 0 N E []"});
    // Return code 100 blocks the resend, and the row keeps its code and its state.
    EXPECT_EQ(notas::reenviarNFe(c, 122, "1", "00001", "00001"), R::JaAutorizada);
    EXPECT_EQ(linhas("select CbdStsRetCodigo, CbdProcStatus from nfe012 where cbdntfnumero=122"),
              QStringList{"100 X"});
    EXPECT_EQ(notas::reenviarNFe(c, 7, "2", "00002", "00001"), R::OutraFilial);
    EXPECT_EQ(linhas("select CbdStsRetCodigo, CbdProcStatus from nfe012 where cbdntfnumero=7"),
              QStringList{"150 X"});
    // An invoice that does not exist has its own result, so the caller cannot take it for a
    // successful resend.
    EXPECT_EQ(notas::reenviarNFe(c, 999, "1", "00001", "00001"), R::NaoEncontrada);
}

TEST_F(MonitorNFeTest, DuasEstacoesReenvioEAutorizacaoAoMesmoTempoNaoDesfazemAAutorizacao)
{
    // Which side gets to the row first is left to chance, so the race is run several times, each
    // from a waiting row.
    for (int vez = 0; vez < 5; ++vez) {
        c.exec("update nfe012 set CbdStsRetCodigo=0, CbdProcStatus='N' where cbdntfnumero=121 and "
               "cbdcodigofilial='00001'");
        // Both orders must end in 100 X. If the emitter is first, the resend finds the invoice
        // authorised and writes nothing; if the resend is first, the row is back in the queue and
        // the emitter authorises it. Each side works on the connection handed to it, not on c.
        const auto r = aoMesmoTempo({[](Connection& e) {
                                         devices::OpcoesEmissorNFe o;
                                         devices::processarFilaNFe(e, o);
                                     },
                                     [](Connection& e) { notas::reenviarNFe(e, 121, "1", "00001", "00001"); }});
        ASSERT_TRUE(r[0].ok && r[1].ok) << descrever(r).toStdString();
        EXPECT_EQ(linhas("select CbdStsRetCodigo, CbdProcStatus from nfe012 where cbdntfnumero=121 and "
                         "cbdcodigofilial='00001'"),
                  QStringList{"100 X"});
    }
}

TEST_F(MonitorNFeTest, EmissorSimuladoAutorizaOuRejeita)
{
    devices::OpcoesEmissorNFe o;
    // Rejection goes by number, so it hits 121 in both branches.
    o.rejeitar = {121};
    // Fixes the emitter's clock, so that the processing time can be compared exactly further down.
    o.agora = QDateTime(hoje, QTime(10, 0));
    // Two, because the rows of 121 are the ones in state 'N'; the other four are already 'X'.
    EXPECT_EQ(devices::processarFilaNFe(c, o), 2);
    const QStringList r = linhas("select CbdStsRetCodigo, CbdProcStatus, CbdStsRetNome, length(CbdNFEChaAcesso), "
                                 "CbdDtaProcessamento from nfe012 where cbdntfnumero=121 order by cbdcodigofilial");
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].startsWith("539 X Rejeição: Duplicidade")) << r[0].toStdString();
    EXPECT_TRUE(r[1].startsWith("539 X")) << r[1].toStdString();
    o.rejeitar.clear();
    // Setting the state back to 'N' is enough to queue the row again, even though its return code
    // is still 539. The other branch stays 'X', hence one row processed.
    c.exec("update nfe012 set CbdProcStatus='N' where cbdntfnumero=121 and cbdcodigofilial='00001'");
    EXPECT_EQ(devices::processarFilaNFe(c, o), 1);
    EXPECT_EQ(linhas("select CbdStsRetCodigo, CbdProcStatus, CbdStsRetNome, length(CbdNFEChaAcesso), "
                     "date_format(CbdDtaProcessamento, '%d/%m/%Y %H:%i') from nfe012 where cbdntfnumero=121 and "
                     "cbdcodigofilial='00001'"),
              QStringList{"100 X Autorizado o uso da NF-e 44 14/12/2026 10:00"});
    const QString chave = devices::chaveAcessoSimulada(o, hoje, "1", 121);
    EXPECT_EQ(chave.size(), 44);
    EXPECT_TRUE(chave.startsWith("352612")) << chave.toStdString();
}

// The window, driven by keys: the day's list, the emitter's answer seen after F5, a mark by F2, the
// DANFE by F10 (refused on a row not authorised), the resend of a rejected row.
TEST_F(MonitorNFeTest, JanelaPorTeclasAcompanhaAFilaImprimeDanfeEReenvia)
{
    Responder r;
    T_frmEmissorNFeZK w;
    mostrar(w);
    EXPECT_EQ(w.windowTitle(), "VO Rudavara - TOLV.net");
    EXPECT_EQ(chaves(w.lista()), (QStringList{"5/2/00001", "7/2/00002", "121/1/00001", "121/1/00002"}));
    EXPECT_TRUE(w.Timer1->isActive());
    // Compared through the same function the tests' clock uses, so the check holds when intervals
    // are scaled.
    EXPECT_EQ(w.Timer1->interval(), relogio::intervalo(30000));

    EXPECT_EQ(nomeFocado(), "DBGrid1");
    // The cursor opens on the first row, so two steps down reach index 2.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down); // 121/1/00001, waiting
    EXPECT_EQ(w.DBGrid1->currentIndex().row(), 2);
    tecla(Qt::Key_F10);
    EXPECT_EQ(r.lastText(), "DANFE não pode ser impresso, Nota Fiscal não autorizada.");
    EXPECT_TRUE(programas.isEmpty());
    // The timer must still run after the refusal, or the list would stop following the queue.
    EXPECT_TRUE(w.Timer1->isActive());

    // The emitter answers; the refresh (F5, or the timer) shows it, on the same row.
    devices::OpcoesEmissorNFe o;
    o.rejeitar = {121};
    devices::processarFilaNFe(c, o);
    // The emitter has just rejected both rows of 121; this one is turned to authorised by hand, so
    // that rows 2 and 3 differ and a mix-up of branches would show.
    c.exec("update nfe012 set CbdStsRetCodigo=100, CbdStsRetNome='Autorizado o uso da NF-e' where "
           "cbdntfnumero=121 and cbdcodigofilial='00002'");
    tecla(Qt::Key_F5);
    // The refresh reads the list again and must put the cursor back on its row, since the keys
    // that follow act on it.
    EXPECT_EQ(w.DBGrid1->currentIndex().row(), 2);
    EXPECT_EQ(w.lista().field(2, "CbdStsRetCodigo").asInteger(), 539);
    EXPECT_EQ(w.lista().field(3, "CbdStsRetCodigo").asInteger(), 100);
    EXPECT_EQ(notas::iconeStatus(w.lista().field(3, "CbdStsRetCodigo").asInteger()), notas::IconeStatus::Autorizada);

    // F2 marks the number in both branches.
    tecla(Qt::Key_F2);
    EXPECT_EQ(linhas("select cbdmarca from nfe012 where cbdntfnumero=121"), (QStringList{"S", "S"}));
    EXPECT_EQ(w.lista().field(2, "CbdMarca").asString(), "S");

    // The rejected row handed back.
    r.answer(true);
    clicar(w, "Reenviar nota");
    EXPECT_EQ(r.lastText(), "Reenviar a nota para processamento?");
    EXPECT_EQ(linhas("select CbdStsRetCodigo, CbdProcStatus, CbdAcao from nfe012 where cbdntfnumero=121 and "
                     "cbdcodigofilial='00001'"),
              QStringList{"0 N E"});
    // Without options no number is rejected, so the row just handed back is authorised.
    devices::processarFilaNFe(c);
    // The timer's handler is called directly, which spares the test the wait for the interval.
    w.Timer1Timer();
    EXPECT_EQ(w.lista().field(2, "CbdStsRetCodigo").asInteger(), 100);

    // DANFE of the authorised row: number, series and branch.
    w.DBGrid1->setFocus();
    // The key goes to the widget with the focus, which the button click may have taken, so the
    // grid gets it back first.
    tecla(Qt::Key_F10);
    EXPECT_EQ(programas, QStringList{"imprimedanfe 121 1 00001"});
    EXPECT_TRUE(w.Timer1->isActive());

    // Resend of the authorised row is refused at once.
    r.clear();
    clicar(w, "Reenviar nota");
    // The refusal is the one message: the list already shows the row as authorised, so the
    // confirmation question is not asked.
    EXPECT_EQ(r.texts(), QStringList{"Nota fiscal já autorizada!"});

    // "Desmarcar todos" (F6) clears the listed rows.
    r.answer(true);
    tecla(Qt::Key_F6);
    EXPECT_EQ(r.lastText(), "Desmarcar todos?");
    EXPECT_EQ(linhas("select count(*) from nfe012 where cbdmarca='S'"), QStringList{"0"});
}

TEST_F(MonitorNFeTest, JanelaPesquisasPorTeclasEReenvioDeNotaAutorizadaNoIntervalo)
{
    Responder r;
    T_frmEmissorNFeZK w;
    mostrar(w);
    // Number / series: Enter in either edit runs it.
    clicarEm(w.rbTipo[3]);
    EXPECT_EQ(nomeFocado(), "txtPesqNumero");
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.lastText(), "Informe o número da nota fiscal ou a série!");
    EXPECT_EQ(w.lista().recordCount(), 4); // the list stays
    tecla(Qt::Key_Tab);
    // The branch limits the result and the date does not: 8/2 is five days old and is listed,
    // while 7/2 belongs to 00002 and is left out.
    digitarEnter("2"); // the combo shows the first branch
    EXPECT_EQ(chaves(w.lista()), (QStringList{"5/2/00001", "8/2/00001"}));
    // Access key: Enter runs it.
    clicarEm(w.rbTipo[4]);
    EXPECT_EQ(nomeFocado(), "txtPesqChave");
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.lastText(), "Informe a chave de aceeso a pesquisar!");
    digitarEnter("26261200000000000191550010000001221000000010");
    EXPECT_EQ(chaves(w.lista()), QStringList{"122/1/00001"});
    // Recipient.
    clicarEm(w.rbTipo[2]);
    // Lower case finds the upper-case names, and both branches appear although the combo shows the
    // first.
    digitarEnter("maria");
    EXPECT_EQ(chaves(w.lista()), (QStringList{"121/1/00001", "121/1/00002"}));

    // Authorised on another workstation after the list was read: the resend writes nothing.
    w.DBGrid1->setFocus();
    w.DBGrid1->selectRow(0);
    // Changes the table behind the window, whose list still shows the row as waiting. The question
    // is therefore asked, and the refusal has to come from the state in the table when the resend
    // is written.
    c.exec("update nfe012 set CbdStsRetCodigo=100, CbdProcStatus='X' where cbdntfnumero=121 and "
           "cbdcodigofilial='00001'");
    r.answer(true);
    clicar(w, "Reenviar nota");
    EXPECT_EQ(r.lastText(), "Nota fiscal já autorizada!");
    EXPECT_EQ(linhas("select CbdStsRetCodigo, CbdProcStatus from nfe012 where cbdntfnumero=121 and "
                     "cbdcodigofilial='00001'"),
              QStringList{"100 X"});
    // Another branch's row: nothing changes, and the operator is told.
    w.DBGrid1->selectRow(1);
    // Row 1 is 121/1 of branch 00002, while the operator is logged in at 00001.
    r.answer(true);
    clicar(w, "Reenviar nota");
    EXPECT_EQ(r.lastText(), "A nota fiscal é da filial 00002: somente a filial que a emitiu pode reenviá-la.");
    EXPECT_EQ(linhas("select CbdStsRetCodigo, CbdProcStatus from nfe012 where cbdntfnumero=121 and "
                     "cbdcodigofilial='00002'"),
              QStringList{"0 N"});

    // Preview: refused while the emitter's program is missing, started once it is there.
    r.clear();
    clicar(w, "Pré-visualizar NF-e");
    EXPECT_EQ(r.texts(), QStringList{"ROZUVAD-a não instalado ou não atualizado para executar esta opção!"});
    EXPECT_TRUE(programas.isEmpty());
    // The program's path is written in the Windows form; c:\emissor\previa.sh is looked up as
    // c/emissor/previa.sh under the home folder.
    QFile f(home.path() + "/tolv.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NFe]\r\nProgramaPrevisualizacao=c:\\emissor\\previa.sh\r\n");
    f.close();
    // Opening a file for writing does not create its folders, so they are made first.
    QDir().mkpath(home.path() + "/c/emissor");
    QFile p(home.path() + "/c/emissor/previa.sh");
    // An empty file will do: the program only has to exist, since the recorded launcher never runs
    // it.
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.close();
    clicar(w, "Pré-visualizar NF-e");
    // The cursor is still on the row of 00002, so the preview accepts an invoice of another
    // branch, which the resend has just refused.
    EXPECT_EQ(programas, QStringList{"previa.sh 121 1 00002"});
    EXPECT_FALSE(w.pnlAguarde->isVisible());
}

TEST_F(MonitorNFeTest, OperadorDeUmaFilialSoVeASuaFilial)
{
    // Replaces the operator and branch from SetUp before the window is created, so that it opens
    // with RUI's access.
    glb_operador = QStringLiteral("RUI");
    glb_filial = QStringLiteral("00002");
    Responder r;
    T_frmEmissorNFeZK w;
    mostrar(w);
    // For this operator the opening list is held to his branch, while ANA sees the day's invoices
    // of both.
    EXPECT_EQ(chaves(w.lista()), (QStringList{"7/2/00002", "121/1/00002"}));
    EXPECT_EQ(w.cboCodigoFilial->count(), 1);
    EXPECT_EQ(w.cboCodigoFilial->itemText(0), "00002 CENTRO");
    // The combo can be typed into, so having a single item does not keep "Todas" out; the search
    // must go by the operator's access.
    w.cboCodigoFilial->setEditText("Todas");
    // The wider period takes in 122 and 8/2, both of branch 00001, so a search that trusted the
    // typed text would list them.
    w.dtInicio->setDate(hoje.addDays(-10));
    clicar(w, "Mostrar");
    EXPECT_EQ(chaves(w.lista()), (QStringList{"7/2/00002", "121/1/00002"}));
}

} // namespace monitor_nfe_test
