// Customer-service calls: the rows of a new, answered, forwarded and rescheduled call; two answers
// written at once by two workstations; the refusals on a concluded call; the SAC screen driven by keys
// and clicks.

#include "Fixture.h"
#include "core/Relogio.h"
#include "customers/Contactos.h"
#include "customers/screens/MenuClientes.h"
#include "customers/screens/ModeloChamados.h"
#include "customers/screens/T_frmContacto.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QIcon>
#include <QMap>

#include <thread>

using namespace clientes;
using namespace clientes_teste;
using namespace testkit;

namespace contactos_teste {

// Drives the sac functions directly against the database, then through the T_frmContacto window,
// starting each time from an emptied contactos table. Calls are created with chamado(), changed by
// a sac function or by keys and clicks, and checked through lists, stored columns read back as
// text, or what the window shows. In the window tests a Responder must be given its onDialog
// handler and queued answers before abrirContacto() is called, because the handler does the typing
// while the window is open. The messages gathered on the way are compared afterwards, in order.
class Contactos : public ClientesTeste {
protected:
    void SetUp() override
    {
        // The inherited set-up has to come first: the statements after it empty, fill and alter
        // tables on top of the state it leaves.
        ClientesTeste::SetUp();
        testkit::clearTables({"contactos"});
        // These two are the operators that calls are forwarded to. The screen test types a single
        // "B" in the operator box and expects BETO, so another name starting with B could change
        // what is picked there.
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial) values ('BETO', '00001'), "
                              "('CAIO', '00002')"));
        c.exec(QStringLiteral("update filiais set empresa='LOJAS TOLV'"));
    }
    // Registers an open call and returns its id. Only the customer, his code and the scheduled
    // operator vary; the registering operator stays ANA, so passing another resp lets a test tell
    // operadoragendado from operador. Code 0 stands for a call not tied to a registered customer.
    qint64 chamado(const QString& cliente, qint64 codigo = 0, const QString& resp = QStringLiteral("ANA"))
    {
        sac::Chamado k;
        k.dataAgenda = QDate(2026, 12, 20);
        k.operadorAgendado = resp;
        // The seconds are not zero on purpose of the check below, which reads back 09:30:15 and
        // would fail if they were dropped on the way.
        k.hora = QTime(9, 30, 15);
        k.operador = QStringLiteral("ANA");
        k.codigoCliente = codigo;
        k.cliente = cliente;
        k.dialogo = QStringLiteral("TROCAR PRODUTO");
        k.servico = QStringLiteral("TROCA");
        k.filial = QStringLiteral("00001");
        k.solicitante = QStringLiteral("ELA");
        k.vendedor = QStringLiteral("007");
        k.email = QStringLiteral("x@y.com");
        return sac::registrar(c, k);
    }
    QString hoje() { return s(QStringLiteral("select current_date")); }
};

TEST_F(Contactos, NovoRespondidoEncaminhadoRemarcadoEConcluido)
{
    const qint64 id = chamado(QStringLiteral("MARIA"), 5);
    // The comparisons are evaluated by the server and come back as 1 or 0, so the expected text
    // needs no current date. Columns are joined by one space: the two spaces in "N  1" are an
    // empty concluidopor between concluido and the null test on resposta.
    EXPECT_EQ(linhas(QStringLiteral("select data = current_date, dataagenda, operadoragendado, time_format(hora, '%H:%i:%s'), operador, "
                                    "codigocliente, cliente, dialogo, servicosolicitado, codigofilial, solicitante, "
                                    "vendedor, emailresposta, concluido, concluidopor, resposta is null from contactos")),
              QStringList{QStringLiteral("1 2026-12-20 ANA 09:30:15 ANA 5 MARIA TROCAR PRODUTO TROCA 00001 ELA 007 "
                                         "x@y.com N  1")});
    EXPECT_TRUE(sac::encaminhar(c, id, QStringLiteral("BETO")));
    EXPECT_TRUE(sac::remarcar(c, id, QDate(2027, 1, 5)));
    // "Não" leaves it open with the answering operator; a second answer is appended after the first.
    const QString e1 = sac::entradaResposta(QStringLiteral("BETO"), QDate(2026, 12, 14), QStringLiteral("LIGUEI"));
    // The entry carries its own ending, a full stop and two spaces. That ending is what keeps
    // successive answers apart, since the stored text is later expected to be exactly e1 + e2 with
    // nothing inserted between them.
    EXPECT_EQ(e1, QStringLiteral("Operador: BETO Data: 14/12/2026 Resp : LIGUEI.  "));
    // The leading false leaves concluido at N and dataresolucao null, yet concluidopor already
    // receives BETO. A filled concluidopor therefore does not mean that the call is closed;
    // concluido has to be read for that.
    EXPECT_TRUE(sac::responder(c, id, {false, QStringLiteral("BETO"), QStringLiteral("BETO"), e1}));
    EXPECT_EQ(linhas(QStringLiteral("select operadoragendado, dataagenda, concluido, concluidopor, "
                                    "dataresolucao is null from contactos")),
              QStringList{QStringLiteral("BETO 2027-01-05 N BETO 1")});
    // An answer that does not conclude keeps the call in the operator's open list, unlike the list
    // opened for one customer, which drops a call once it is answered.
    EXPECT_EQ(sac::abertos(c, QStringLiteral("BETO")).recordCount(), 1);
    const QString e2 = sac::entradaResposta(QStringLiteral("ANA"), QDate(2026, 12, 15), QStringLiteral("RESOLVIDO"));
    EXPECT_TRUE(sac::responder(c, id, {true, QStringLiteral("ANA"), QStringLiteral("ANA"), e2}));
    EXPECT_EQ(s(QStringLiteral("select resposta from contactos")), e1 + e2);
    EXPECT_EQ(linhas(QStringLiteral("select concluido, concluidopor, dataresolucao = current_date from contactos")),
              QStringList{QStringLiteral("S ANA 1")});
    // Concluded: out of the open lists, and nothing changes it any more.
    EXPECT_EQ(sac::abertos(c).recordCount(), 0);
    // The search by part of the name is not limited to open calls, so it still finds the one that
    // abertos() has just left out.
    EXPECT_EQ(sac::porNome(c, QStringLiteral("MAR")).recordCount(), 1);
    // On a concluded call these functions report refusal by returning false instead of throwing.
    // The operators and the date passed differ from the stored ones, so a write that slipped
    // through would show in the row read afterwards.
    EXPECT_FALSE(sac::responder(c, id, {true, QStringLiteral("BETO"), QStringLiteral("BETO"), e1}));
    EXPECT_FALSE(sac::encaminhar(c, id, QStringLiteral("CAIO")));
    EXPECT_FALSE(sac::remarcar(c, id, QDate(2027, 2, 1)));
    EXPECT_FALSE(sac::responderNaFicha(c, id, false, QStringLiteral("CAIO"), QStringLiteral("X")));
    // operadoragendado is ANA although the call had been forwarded to BETO: the concluding answer
    // named ANA and moved the call to her. The date is still the one set by the accepted
    // remarcar(), not 2027-02-01.
    EXPECT_EQ(linhas(QStringLiteral("select operadoragendado, dataagenda, concluidopor from contactos")),
              QStringList{QStringLiteral("ANA 2027-01-05 ANA")});
}

TEST_F(Contactos, DuasRespostasAoMesmoTempoFicamAmbas)
{
    const qint64 id = chamado(QStringLiteral("MARIA"));
    // A connection of its own gives the second thread a separate database session, so the two
    // updates really compete for the row as two workstations would.
    Connection outra(QStringLiteral("outra"));
    outra.setSettings(testkit::databaseSettings());
    const QString a = sac::entradaResposta(QStringLiteral("ANA"), QDate(2026, 12, 14), QStringLiteral("A"));
    const QString b = sac::entradaResposta(QStringLiteral("BETO"), QDate(2026, 12, 14), QStringLiteral("B"));
    bool ra = false, rb = false;
    // Both answers pass false for concluded. With true, whichever came first would close the call
    // and the other would be refused, which is a different case from the one tested here.
    std::thread t1([&] { ra = sac::responder(c, id, {false, QStringLiteral("ANA"), QStringLiteral("ANA"), a}); });
    std::thread t2([&] { rb = sac::responder(outra, id, {false, QStringLiteral("BETO"), QStringLiteral("BETO"), b}); });
    // Both threads write their result through a captured reference, so they must be joined before
    // ra, rb and the row are read.
    t1.join();
    t2.join();
    EXPECT_TRUE(ra && rb);
    const QString r = s(QStringLiteral("select resposta from contactos"));
    // Which thread wins is up to the scheduler, so either order is accepted. An append that read
    // the old text and wrote it back without holding the row could leave only a or only b, and
    // both comparisons would fail.
    EXPECT_TRUE(r == a + b || r == b + a) << r.toStdString();
}

TEST_F(Contactos, FichaRespondeSubstituiEConcluiComOAtendente)
{
    const qint64 id = chamado(QStringLiteral("MARIA"), 5);
    // A second call of customer 5 and one of customer 6 make the count of 2 below prove the filter
    // by customer code.
    chamado(QStringLiteral("MARIA"), 5);
    chamado(QStringLiteral("OUTRO"), 6);
    EXPECT_EQ(sac::doCliente(c, 5, false).recordCount(), 2);
    // "Não" still stamps the resolution date.
    EXPECT_TRUE(sac::responderNaFicha(c, id, false, QStringLiteral("BETO"), QStringLiteral("VOU VER")));
    // Several calls exist in this test, so the row is picked by a bound id.
    const QString sql = QStringLiteral("select resposta, concluido, concluidopor, dataresolucao = current_date "
                                       "from contactos where id = :id");
    // The text is stored as given, with no operator or date in front. concluidopor stays empty on
    // "Não", whereas sac::responder() fills it even when the call remains open.
    EXPECT_EQ(testkit::linhas(c, sql, {{QStringLiteral("id"), id}}), QStringList{QStringLiteral("VOU VER N  1")});
    EXPECT_TRUE(sac::responderNaFicha(c, id, true, QStringLiteral("BETO"), QStringLiteral("FEITO")));
    // The second answer replaces the first: "VOU VER" is gone, where sac::responder() would have
    // appended.
    EXPECT_EQ(testkit::linhas(c, sql, {{QStringLiteral("id"), id}}), QStringList{QStringLiteral("FEITO S BETO 1")});
    // Customer 5 now has one concluded and one open call, so a count of 1 shows that the flag
    // separates the two.
    EXPECT_EQ(sac::doCliente(c, 5, true).recordCount(), 1);
}

// Ctrl+F1's road, keys and clicks only: a new call for a registered customer, answered with "Sim".
TEST_F(Contactos, TelaSacNovoChamadoERespostaPorTeclado)
{
    // The e-mail and seller are given here because the new call is expected to take both from the
    // customer's record; the test never types them.
    cliente({{"nome", "MARIA SOUZA"}, {"email", "maria@x.com"}, {"vendedor", "012"}});
    // This call is scheduled for CAIO and still counted when the window opens, so the opening list
    // is not restricted to the operator at work. It also occupies row 0, which puts the new call
    // at row 1.
    chamado(QStringLiteral("VELHO"), 0, QStringLiteral("CAIO"));
    Responder r;
    // Queued answers are used up in the order the messages appear, the first notice included. The
    // default covers the two notices that come after the queue is empty.
    r.setDefaultAnswer(true);
    r.answer(true);  // "Se o chamado foi concluído escolha a opção !"
    r.answer(true);  // "Confirma resposta ?"
    r.answer(false); // "Deseja enviar um email com a resposta ?"
    // Nothing in this handler runs until abrirContacto() shows the window. The cast to a reference
    // throws if some other dialog turns up, instead of letting the test go on with the wrong one.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmContacto&>(d);
        mostrar(f);
        EXPECT_EQ(f.chamados().recordCount(), 1);
        EXPECT_EQ(f.windowTitle(), glb_titulo);
        clicar(f.btNovo);
        EXPECT_TRUE(f.pnlNovo->isVisible());
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtnome"));
        // Enter looks the customer up by name, whatever the case typed, fills code and e-mail, and
        // moves on to the requester.
        digitarEnter(QStringLiteral("maria souza"));
        EXPECT_EQ(f.lblCodigo->text(), s(QStringLiteral("select codigo from clientes")));
        EXPECT_EQ(f.txtEmail->text(), QStringLiteral("maria@x.com"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtsolicitante"));
        digitarEnter(QStringLiteral("JOSE"));
        digitarEnter(QStringLiteral("GARANTIA"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("memoDialogo"));
        digitar(QStringLiteral("TELA QUEBRADA"));
        // Return belongs to the text in a multi-line field, so the memo is left with Tab.
        tecla(Qt::Key_Tab);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtdataAgendamento"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(nomeFocado(), QStringLiteral("cbooperador"));
        digitar(QStringLiteral("B"));
        EXPECT_EQ(f.cbooperador->currentText(), QStringLiteral("BETO"));
        clicar(f.btConfirmarNovo);
        EXPECT_FALSE(f.pnlNovo->isVisible());
        EXPECT_EQ(f.chamados().recordCount(), 2);
        // The new call must be the current row, because btResponder acts on the current row and
        // would otherwise answer VELHO.
        EXPECT_EQ(f.DBGrid1->currentIndex().row(), 1);
        // Answer the new call ("Sim").
        clicar(f.btResponder);
        EXPECT_TRUE(f.Panel1->isVisible());
        EXPECT_EQ(f.cbooperador2->currentText(), QStringLiteral("BETO"));
        clicarEm(f.memResposta);
        digitar(QStringLiteral("TROCADA"));
        // Confirming with no choice made in cboconcluido only brings the notice and moves the
        // focus there. Nothing is stored yet: the answer read at the end holds a single entry,
        // written by the second click.
        clicar(f.btConfirmarResposta);
        EXPECT_EQ(r.lastText(), QStringLiteral("Se o chamado foi concluído escolha a opção !"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("cboconcluido"));
        digitar(QStringLiteral("S"));
        clicar(f.btConfirmarResposta);
        EXPECT_FALSE(f.Panel1->isVisible());
        // Concluded: it left the open list.
        EXPECT_EQ(f.chamados().recordCount(), 1);
        // "Seleciona" finds concluded calls too.
        clicarEm(f.txtcliente);
        digitar(QStringLiteral("mar"));
        clicar(f.SpeedButton1);
        EXPECT_EQ(f.chamados().recordCount(), 1);
        // Found again by name, the concluded call is current, yet neither its answer panel nor its
        // forwarding panel opens. Each attempt gives the same notice, hence its two copies at the
        // end of the expected messages.
        clicar(f.btResponder);
        EXPECT_FALSE(f.Panel1->isVisible());
        clicar(f.btEncaminhar);
        EXPECT_FALSE(f.Panel7->isVisible());
        clicar(f.btSair);
        return int(QDialog::Rejected);
    });
    abrirContacto(nullptr);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Se o chamado foi concluído escolha a opção !"),
                                      QStringLiteral("Confirma resposta ?"),
                                      QStringLiteral("Deseja enviar um email com a resposta ?"),
                                      QStringLiteral("Tarefa já foi concluída !"),
                                      QStringLiteral("Tarefa já foi concluída !")}));
    EXPECT_EQ(linhas(QStringLiteral("select cliente, codigocliente > 0, solicitante, servicosolicitado, dialogo, "
                                    "operadoragendado, vendedor, emailresposta, concluido, concluidopor, "
                                    "dataresolucao = current_date from contactos where cliente <> 'VELHO'")),
              QStringList{QStringLiteral("MARIA SOUZA 1 JOSE GARANTIA TELA QUEBRADA BETO 012 maria@x.com S ANA 1")});
    // The expected text is built with the same function that the first test checks literally, so
    // only the operator, date and typed answer are at stake here.
    EXPECT_EQ(s(QStringLiteral("select resposta from contactos where cliente <> 'VELHO'")),
              sac::entradaResposta(QStringLiteral("ANA"), relogio::hoje(), QStringLiteral("TROCADA")));
}

// Opened for one customer (the list's "&SAC "): his calls nobody has answered, a name nobody has is
// accepted with code 0 after the notice.
TEST_F(Contactos, AbertoParaUmClienteENomeDesconhecido)
{
    const qint64 maria = cliente({{"nome", "MARIA"}});
    chamado(QStringLiteral("MARIA"), maria);
    const qint64 respondido = chamado(QStringLiteral("MARIA"), maria);
    // Answered with false, this call is still open. The list of 1 below therefore shows that
    // having an answer is enough to leave it out.
    sac::responder(c, respondido, {false, QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("X")});
    Responder r;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmContacto&>(d);
        mostrar(f);
        EXPECT_EQ(f.chamados().recordCount(), 1);
        EXPECT_EQ(f.txtnome->text(), QStringLiteral("MARIA"));
        clicar(f.btNovo);
        // The name box comes filled with the customer the window was opened for, so it is emptied
        // before another name is typed.
        f.txtnome->clear();
        digitarEnter(QStringLiteral("FULANO"));
        EXPECT_EQ(f.lblCodigo->text(), QStringLiteral("0"));
        return int(QDialog::Rejected);
    });
    abrirContacto(nullptr, maria, QStringLiteral("MARIA"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("'FULANO' não é um cliente cadastrado !")});
}

// The list draws each call's state as a picture, a check mark over it once concluded, and its answers
// as a picture to click; the texts stay behind as tool tips.
TEST_F(Contactos, EstadoERespostaDesenhadosComoFiguras)
{
    const qint64 maria = cliente({{"nome", "MARIA"}});
    chamado(QStringLiteral("MARIA"), maria);
    const qint64 concluido = chamado(QStringLiteral("MARIA"), maria);
    sac::responder(c, concluido, {true, QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("TROCADA")});
    // QIcon has no equality comparison, so each icon is rendered at one fixed size and compared as
    // a QImage, pixel by pixel.
    const auto imagem = [](const QVariant& v) { return v.value<QIcon>().pixmap(32, 32).toImage(); };
    Responder r;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmContacto&>(d);
        mostrar(f);
        // The list shown on opening leaves out concluded calls; searching by name brings both
        // states into the grid.
        clicarEm(f.txtcliente);
        digitar(QStringLiteral("MAR"));
        clicar(f.SpeedButton1);
        const QAbstractItemModel* m = f.DBGrid1->model();
        EXPECT_EQ(m->rowCount(), 2);
        QMap<QString, QImage> porEstado;
        for (int l = 0; l < m->rowCount(); ++l) {
            const QModelIndex estado = m->index(l, ModeloChamados::Estado);
            const QModelIndex resposta = m->index(l, ModeloChamados::Resposta);
            EXPECT_TRUE(estado.data(Qt::DisplayRole).toString().isEmpty());
            EXPECT_TRUE(resposta.data(Qt::DisplayRole).toString().isEmpty());
            EXPECT_FALSE(imagem(resposta.data(Qt::DecorationRole)).isNull());
            // Keyed by the tool tip, the pictures can be compared without assuming a row order.
            // QMap returns its keys sorted, so N comes before S below.
            porEstado[estado.data(Qt::ToolTipRole).toString()] = imagem(estado.data(Qt::DecorationRole));
        }
        EXPECT_EQ(porEstado.keys(), (QStringList{QStringLiteral("N"), QStringLiteral("S")}));
        EXPECT_FALSE(porEstado.value(QStringLiteral("N")).isNull());
        EXPECT_NE(porEstado.value(QStringLiteral("N")), porEstado.value(QStringLiteral("S")));
        EXPECT_EQ(porEstado.value(QStringLiteral("S")), imagem(ModeloChamados::iconeConcluido()));
        // The answers' picture opens the answers.
        int linhaConcluida = 0;
        for (int l = 0; l < m->rowCount(); ++l)
            if (m->index(l, ModeloChamados::Estado).data(Qt::ToolTipRole).toString() == QLatin1String("S"))
                linhaConcluida = l;
        QString visto;
        // This second handler has to be in place before the click, since the click itself opens
        // the answer window.
        r.onDialog([&](QDialog& v) {
            visto = v.windowTitle() + QLatin1Char(':') + v.findChild<QPlainTextEdit*>()->toPlainText();
            return int(QDialog::Rejected);
        });
        const QRect celula = f.DBGrid1->visualRect(m->index(linhaConcluida, ModeloChamados::Resposta));
        // visualRect() gives viewport coordinates, so the click is sent to the viewport; sent to
        // the table itself it would be displaced by the headers.
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        EXPECT_EQ(visto, QStringLiteral("Visualizando resposta:TROCADA"));
        return int(QDialog::Rejected);
    });
    abrirContacto(nullptr);
}

} // namespace contactos_teste
