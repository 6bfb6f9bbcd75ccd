// A shop's first day, driven only through the keyboard and the mouse as a new user drives it: the program
// starts on a database that does not exist yet, registers the company and the administrator's password,
// the administrator logs in, and the day goes on from the main window. Message boxes are answered through
// the one modal hook; every other window is shown, and keys go to whichever widget has the focus.

#include "app/Telas.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "cash/screens/T_FrmSangria.h"
#include "core/ConnectionSetup.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/screens/Inicializacao.h"
#include "core/Relogio.h"
#include "session/T_frmLogin.h"
#include "core/access/screens/MenuPrincipal.h"
#include "session/Servicos.h"
#include "session/T_main.h"
#include "devices/FiscalPrinter.h"
#include "platform/files/Paths.h"
#include "platform/testkit/ProximaJanela.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "schema/Schema.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMenuBar>
#include <QProcess>
#include <QTabWidget>
#include <QTimer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace testkit;

namespace primeirodia {

class PrimeiroDiaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int vez = 0;
        banco = QStringLiteral("t_dia_%1_%2").arg(QCoreApplication::applicationPid()).arg(++vez);
        semBanco();
        // The workstation's program folder holds only the connection file, as the run script leaves it.
        QDir(paths::home()).removeRecursively();
        QDir().mkpath(paths::home());
        const ConnectionSettings s = serverSettings();
        const QString senhaArquivo = paths::home() + QStringLiteral("/senha.txt");
        {
            QFile f(senhaArquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(s.password.toUtf8());
        }
        QString erro;
        ASSERT_EQ(configurarPelaLinhaDeComando({QStringLiteral("tolv-conexao"), QStringLiteral("--host"),
                                                s.host + QLatin1Char(':') + QString::number(s.port),
                                                QStringLiteral("--usuario"), s.user, QStringLiteral("--banco"), banco,
                                                QStringLiteral("--senha-arquivo"), senhaArquivo},
                                               &erro),
                  0)
            << erro.toStdString();
        QFile::remove(senhaArquivo);
        relogio::setEsperaInstantanea(true);
        // The printer as it leaves the technician: its memory lives in the program folder, emptied above.
        devices::fiscalPrinter(devices::Vendor::Bematech).reset();
        qunsetenv("TOLV_ADMIN_SENHA");
        T_frmLogin::encerrarAplicacao = [this] { ++encerramentos; };
        T_frmLogin::abrirMain = nullptr; // the real main window, shown through the modal hook
        T_main::reiniciarSistema = [this] { ++reinicios; };
        T_main::terminarAplicacao = [this](int) { ++encerramentos; };
        responder = std::make_unique<Responder>();
    }
    void TearDown() override
    {
        responder.reset();
        T_frmLogin::encerrarAplicacao = nullptr;
        T_main::reiniciarSistema = nullptr;
        T_main::terminarAplicacao = nullptr;
        session::servicos() = session::Servicos{};
        DesconectarTodos(QStringLiteral("todos"));
        _dmx().ConnecDmx.close(); // the start-up's connection, left open by the program as it runs
        semBanco();
    }
    void semBanco()
    {
        Connection c(QStringLiteral("primeirodia"));
        c.setSettings(serverSettings());
        c.execRaw(("DROP DATABASE IF EXISTS `" + banco + "`").toUtf8());
    }
    // The start of the program up to its login window, as main() runs it.
    void iniciarPrograma()
    {
        Inicializacao inicio;
        ASSERT_EQ(inicio.executar(), ResultadoInicio::Login) << inicio.statusMostrados.join(u'|').toStdString();
        app::instalarTelas();
    }
    Connection& banco_()
    {
        if (!conexao) {
            conexao = std::make_unique<Connection>(QStringLiteral("conferencia"));
            ConnectionSettings s = serverSettings();
            s.database = banco;
            conexao->setSettings(s);
        }
        return *conexao;
    }
    QString texto(const QString& sql) { return banco_().scalar(sql).toString(); }
    QStringList mensagens() { return testkit::mensagensLidas(*responder); }

    void proxima(const char* classe, std::function<void(QDialog&)> passos)
    {
        testkit::proximaJanela(*responder, classe, std::move(passos));
    }
    void diaDeTrabalho(T_main& m, QString& troco, QString& pdf);

    QString banco;
    std::unique_ptr<Responder> responder;
    std::unique_ptr<Connection> conexao;
    int encerramentos = 0;
    int reinicios = 0;
};

// The working day inside the main window, as the README's first-day list goes: the workstation's
// printer, the products, the till, two sales, a withdrawal, the cash report and the closings.
void PrimeiroDiaTest::diaDeTrabalho(T_main& m, QString& troco, QString& pdf)
{
    QMenuBar* barra = m.menu->barraMenu();
    EXPECT_EQ(glb_caixaAberto, 0);
    mensagens();

    // The fiscal printer of this workstation: a Bematech, number 1.
    proxima("T_FrmConfigParam", [](QDialog& d) {
        escolherAba(d.findChild<QTabWidget*>(), QStringLiteral("Este Terminal"));
        escolherComMouse(d.findChild<QComboBox*>(QStringLiteral("modelo")), QStringLiteral("1"));
        clicarEm(d.findChild<QLineEdit*>(QStringLiteral("numero")));
        digitar(QStringLiteral("1"));
        clicar(d, QStringLiteral("Fecha e Salva"));
    });
    escolherMenu(barra, {QStringLiteral("1 - Arquivos"), QStringLiteral("9 - Configurações"),
                         QStringLiteral("Configurações financeira e parâmetros")});
    EXPECT_EQ(texto(QStringLiteral("select left(modelo, 1) from ecf")), QStringLiteral("1"));
    mensagens();

    // A group with a subgroup, then two products through the register: Insert, the fields with Enter.
    proxima("T_FrmGrupo", [](QDialog& d) {
        clicar(d, QStringLiteral("Novo"));
        digitarEnter(QStringLiteral("MERCEARIA"));
        digitar(QStringLiteral("GRAOS"));
        clicar(d, QStringLiteral("Confirmar"));
        clicar(d, QStringLiteral("Fechar"));
    });
    escolherMenu(barra, {QStringLiteral("1 - Arquivos"), QStringLiteral("1 - Estoque"), QStringLiteral("2 - Grupos")});
    EXPECT_EQ(texto(QStringLiteral("select concat(grupo, ' ', subgrupo) from subgrupos")),
              QStringLiteral("MERCEARIA GRAOS"));
    auto produto = [this](const QString& descricao, const QString& custo, const QString& margem) {
        proxima("T_FrmCadProdutos", [=](QDialog& d) {
            tecla(Qt::Key_Return); // past the barcode
            digitarEnter(descricao);
            for (int i = 0; i < 15; ++i)
                tecla(Qt::Key_Return);
            EXPECT_EQ(nomeFocado(), QStringLiteral("txtcusto"));
            digitarEnter(custo);
            digitarEnter(margem);
            tecla(Qt::Key_Return); // the price the margin gave
            EXPECT_EQ(nomeFocado(), QStringLiteral("EditGrupo"));
            escolherComMouse(d.findChild<QComboBox*>(QStringLiteral("EditGrupo")), QStringLiteral("MERCEARIA"));
            tecla(Qt::Key_Return);
            escolherComMouse(d.findChild<QComboBox*>(QStringLiteral("Editsubgrupo")), QStringLiteral("GRAOS"));
            clicar(d, QStringLiteral("Confirmar"));
            tecla(Qt::Key_Escape);
        });
        tecla(Qt::Key_Insert);
    };
    proxima("T_FrmProdutos", [&](QDialog& d) {
        produto(QStringLiteral("ARROZ 5KG"), QStringLiteral("10"), QStringLiteral("5"));
        produto(QStringLiteral("FEIJAO 1KG"), QStringLiteral("4"), QStringLiteral("25"));
        tecla(Qt::Key_Escape);
        (void)d;
    });
    escolherMenu(barra,
                 {QStringLiteral("1 - Arquivos"), QStringLiteral("1 - Estoque"), QStringLiteral("1 - Produtos")});
    EXPECT_EQ(texto(QStringLiteral(
                  "select group_concat(codigo, ' ', descricao, ' ', precovenda order by codigo separator '|')"
                  " from produtos")),
              QStringLiteral("1 ARROZ 5KG 10.50|2 FEIJAO 1KG 5.00"));
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Produto cadastrado com sucesso !\rO último código cadastrado foi :'1'"),
                           QStringLiteral("Produto cadastrado com sucesso !\rO último código cadastrado foi :'2'")}));

    // The till is opened from the fiscal-printer commands (F7) with a float of 100.00.
    proxima("T_FrmMenuECF", [this](QDialog& d) {
        proxima("T_FrmAberCaixa", [](QDialog& a) {
            digitarEnter(QStringLiteral("100"));
            tecla(Qt::Key_Return);
            (void)a;
        });
        clicar(d, QStringLiteral("6 - Iniciar movimento"));
        clicar(d, QStringLiteral("Fechar Janela"));
    });
    tecla(Qt::Key_F7);
    EXPECT_EQ(glb_caixaAberto, 1);
    EXPECT_EQ(texto(QStringLiteral("select group_concat(tipopagamento, ' ', valor) from caixa where valor<>0")),
              QStringLiteral("SI 100.00"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirma realmente o valor inicial de '100.00'  cem Reais.")});

    // F10: the cash desk. Two rice packs paid with 50.00 (29.00 change), then one bean pack paid exact.
    proxima("T_PDV", [&](QDialog& pdv) {
        proxima("T_PDV2", [&](QDialog& itens) {
            proxima("T_PDV3", [&](QDialog& pag) {
                // Page Up opened the payment screen on the amount due.
                EXPECT_EQ(pag.findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("21.00"));
                EXPECT_EQ(nomeFocado(), QStringLiteral("dinheiro"));
                digitar(QStringLiteral("50"));
                // The change as the payment screen shows it when it closes.
                QObject::connect(&pag, &QDialog::finished, &pag,
                                 [&] { troco = pag.findChild<QLineEdit*>(QStringLiteral("troco"))->text(); });
                tecla(Qt::Key_Return);
            });
            tecla(Qt::Key_PageUp);
            (void)itens;
        });
        digitarEnter(QStringLiteral("2*1"));
        proxima("T_PDV2", [&](QDialog&) {
            proxima("T_PDV3", [&](QDialog&) { tecla(Qt::Key_Return); });
            tecla(Qt::Key_PageUp);
        });
        digitarEnter(QStringLiteral("2"));
        // F7 at the idle cash desk: the fiscal-printer commands; "1 -Leitura X" prints and closes them.
        proxima("T_FrmMenuECF", [this](QDialog& d) { clicar(d, QStringLiteral("1 -Leitura X")); });
        tecla(Qt::Key_F7);
        digitarEnter(QStringLiteral("MENU"));
        (void)pdv;
    });
    tecla(Qt::Key_F10);
    EXPECT_EQ(texto(QStringLiteral("select group_concat(total order by documento) from contdocs")),
              QStringLiteral("21.00,5.00"));
    EXPECT_EQ(troco, QStringLiteral("29.00"));
    const QString fita = devices::fiscalPrinter(devices::Vendor::Bematech).tapeText();
    EXPECT_TRUE(fita.contains(QStringLiteral("ARROZ 5KG"))) << fita.toStdString();
    EXPECT_TRUE(fita.contains(QStringLiteral("TROCO R$"))) << fita.toStdString();
    EXPECT_TRUE(fita.contains(QStringLiteral("LEITURA X"))) << fita.toStdString();
    EXPECT_EQ(devices::fiscalPrinter(devices::Vendor::Bematech).documento(), devices::Documento::Nenhum);
    EXPECT_EQ(mensagens(), QStringList());

    // A withdrawal needs an expense account: the window says what is missing. The chart of accounts is
    // registered (as its own window will do) and F5 takes 50.00 to the safe.
    tecla(Qt::Key_F5);
    const QStringList semConta = mensagens();
    ASSERT_EQ(semConta.size(), 1);
    EXPECT_TRUE(semConta.first().startsWith(QStringLiteral("Nenhuma conta de despesa cadastrada nesta filial !")))
        << semConta.first().toStdString();
    banco_().exec(
        QStringLiteral("insert into despesas (conta, codigofilial, descricao) values ('00001', '00001', 'GERAIS')"));
    banco_().exec(
        QStringLiteral("insert into despesasub (idconta, idsubconta, codigofilial, descricao, despesa,"
                       " creditobancario, debitobancario) values ('00001', '00001', '00001', 'COFRE', 'N', 'N', 'N')"));
    proxima("T_FrmSangria", [this](QDialog& d) {
        auto& f = dynamic_cast<T_FrmSangria&>(d);
        EXPECT_EQ(focado(), f.txtValor);
        digitarEnter(QStringLiteral("50"));
        escolherComMouse(f.cboconta, QStringLiteral("00001"));
        escolherComMouse(f.cbosubconta, QStringLiteral("00001"));
        clicarEm(f.txtHistorico);
        digitar(QStringLiteral("COFRE"));
        responder->answer(true);  // Confirma retirada ?
        responder->answer(false); // Imprimir 2ª via ?
        clicar(d, QStringLiteral("Confirma"));
        // The window stays for the next posting.
        clicar(d, QStringLiteral("Fechar"));
    });
    tecla(Qt::Key_F5);
    EXPECT_EQ(texto(QStringLiteral("select concat(sangria, ' ', valor, ' ', descricaosubconta) from movdespesas")),
              QStringLiteral("S 50.00 COFRE"));
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirma retirada ?"), QStringLiteral("Imprimir 2ª via ? ")}));

    // The cash report (F6): 100.00 + 26.00 in sales - 50.00 = 76.00; printed to a PDF, then the till is
    // closed with the Z reduction.
    pdf = paths::home() + QStringLiteral("/caixa-do-dia.pdf");
    proxima("T_FrmRelCaixa", [&](QDialog& d) {
        EXPECT_EQ(dynamic_cast<T_FrmRelCaixa&>(d).txtSaldo->text(), QStringLiteral("76.00"));
        proxima("report::PreviewWindow", [&](QDialog& p) {
            proxima("QFileDialog", [&](QDialog&) {
                tecla(Qt::Key_A, Qt::ControlModifier);
                digitarEnter(pdf);
            });
            clicar(p, QStringLiteral("Salvar PDF"));
            clicar(p, QStringLiteral("Fechar"));
        });
        responder->answer(false); // Imprimir para ECF ?
        responder->answer(false); // Imprimir relatório detalhado ?
        clicar(d, QStringLiteral("Imprimir"));
        // The operator's own password confirms the closing: name, Enter, password, Enter, Enter on "OK".
        proxima("T_FrmLogon", [](QDialog& l) {
            digitarEnter(QStringLiteral("ADMIN"));
            digitarEnter(QStringLiteral("adm123"));
            EXPECT_EQ(focado(), botao(l, QStringLiteral("OK")));
            tecla(Qt::Key_Return);
        });
        responder->answer(true);  // close the till?
        responder->answer(true);  // the Z reduction
        responder->answer(false); // no summary map
        clicar(d, QStringLiteral("Fechar caixa"));
        EXPECT_FALSE(d.isVisible()) << "the report closes itself with the till";
    });
    tecla(Qt::Key_F6);
    const QStringList fechamento = mensagens();
    EXPECT_EQ(fechamento.value(fechamento.size() - 1), QStringLiteral("Caixa encerrado com sucesso !"))
        << fechamento.join(u'|').toStdString();
    EXPECT_EQ(glb_caixaAberto, 0);
    EXPECT_TRUE(devices::fiscalPrinter(devices::Vendor::Bematech).tapeText().contains(QStringLiteral("REDUÇÃO Z")));
    // The PDF holds the report as the preview showed it.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(20000)) << "pdftotext";
    const QString doPdf = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(doPdf.contains(QStringLiteral("MERCADO BOM PRECO"))) << doPdf.toStdString();
    EXPECT_TRUE(doPdf.contains(QStringLiteral("76.00"))) << doPdf.toStdString();
    EXPECT_EQ(
        texto(QStringLiteral("select concat(saldo, ' ', dinheiro, ' ', sangria, ' ', SaldoCaixa) from caixassoma")),
        QStringLiteral("100.00 26.00 50.00 76.00"));

    // The day is closed.
    proxima("T_FrmFecdiario", [](QDialog& d) {
        clicar(d, QStringLiteral("Confirmar Fechamento Diário"));
        EXPECT_FALSE(d.isVisible()) << "the closing window closes itself with the day";
    });
    // The backup offered at the end of the closing: the SQL script, into the folder the dialog offers.
    QString script;
    proxima("T_frmBackup", [this, &script](QDialog& d) {
        escolherAba(d.findChild<QTabWidget*>(), QStringLiteral("Tipo 2"));
        responder->onDialog([&script](QDialog& salvar) {
            auto& f = dynamic_cast<QFileDialog&>(salvar);
            script = f.directory().filePath(QStringLiteral("backup_tolvnet.sql"));
            f.selectFile(script);
            return int(QDialog::Accepted);
        });
        clicar(d, QStringLiteral("Iniciar Backup"));
        clicar(d, QStringLiteral("Fechar"));
    });
    escolherMenu(barra, {QStringLiteral("4 - Gerência"), QStringLiteral("7 - Fechamento Diário (Encerrar movimento)")});
    const QStringList diario = mensagens();
    EXPECT_EQ(diario.mid(diario.size() - 3),
              (QStringList{QStringLiteral("Movimento encerrado com sucesso !"), QStringLiteral("Deseja fazer backup agora ?"),
                           QStringLiteral("Backup concluído !\r Arquivo salvo em :'") + script + QLatin1Char('\'')}))
        << diario.join(u'|').toStdString();
    QFile sql(script);
    ASSERT_TRUE(sql.open(QIODevice::ReadOnly)) << script.toStdString();
    EXPECT_TRUE(sql.readAll().contains("INSERT INTO `caixassoma`"));
    EXPECT_EQ(texto(QStringLiteral("select finalizado from movimento where data=current_date")), QStringLiteral("X"));
}

TEST_F(PrimeiroDiaTest, FromAnEmptyDatabaseToTheNextLoginThroughKeysAndClicks)
{
    // 1. First start: the database is created, the login finds no company and asks for one.
    iniciarPrograma();
    {
        T_frmLogin login;
        bool empresaVista = false;
        proxima("T_FrmDados", [&](QDialog& d) {
            empresaVista = true;
            // The cursor waits in the company name; Enter goes on through the fields.
            EXPECT_EQ(nomeFocado(), QStringLiteral("empresa"));
            digitarEnter(QStringLiteral("MERCADO BOM PRECO LTDA"));
            EXPECT_EQ(nomeFocado(), QStringLiteral("fantasia"));
            digitarEnter(QStringLiteral("MERCADO BOM PRECO"));
            clicarEm(d.findChild<QWidget*>(QStringLiteral("responsavel")));
            digitar(QStringLiteral("JOAO DA SILVA"));
            clicarEm(d.findChild<QComboBox*>()); // the company group
            digitar(QStringLiteral("1"));
            clicar(d, QStringLiteral("Confirmar"));
        });
        // The password twice, then Enter on "Gravar".
        proxima("T_frmSenhaAdministrador", [](QDialog& d) {
            digitarEnter(QStringLiteral("adm123"));
            digitarEnter(QStringLiteral("adm123"));
            EXPECT_EQ(focado(), botao(d, QStringLiteral("Gravar")));
            tecla(Qt::Key_Return);
        });
        mostrar(login);
        EXPECT_TRUE(empresaVista);
    }
    const QStringList primeiras = mensagens();
    ASSERT_FALSE(primeiras.isEmpty());
    EXPECT_TRUE(primeiras.first().startsWith(QStringLiteral("Seja bem-vindo ao "))) << primeiras.first().toStdString();
    // The program ends after the first company, as it says.
    EXPECT_EQ(
        primeiras.last(),
        QStringLiteral(
            "O sistema será encerrado agora. Por favor reinicie \r\no computador e entre novamente no TOLV.net!"));
    EXPECT_EQ(encerramentos, 1);
    EXPECT_EQ(texto(QStringLiteral("select concat(codigofilial, ' ', fantasia) from filiais")),
              QStringLiteral("00001 MERCADO BOM PRECO"));
    EXPECT_EQ(texto(QStringLiteral("select concat(operador, ' ', ativabiometria) from senhas")),
              QStringLiteral("ADMIN N"));

    // 2. Next start: ADMIN logs in on the head office and works the day in the main window.
    DesconectarTodos(QStringLiteral("todos"));
    iniciarPrograma();
    QString trocoVisto, pdf;
    {
        T_frmLogin login;
        bool principalVista = false;
        responder->onDialog([&](QDialog& d) {
            EXPECT_STREQ(d.metaObject()->className(), "T_main");
            principalVista = true;
            mostrar(d);
            auto& m = dynamic_cast<T_main&>(d);
            EXPECT_EQ(glb_operador, QStringLiteral("ADMIN"));
            EXPECT_EQ(glb_filial, QStringLiteral("00001"));
            diaDeTrabalho(m, trocoVisto, pdf);
            // Esc: logoff, which starts the program again.
            responder->answer(true);
            tecla(Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(reinicios, 1);
            return d.result();
        });
        // The till opening offered at the first log-in of the day: the printer is not set up yet.
        proxima("T_FrmAberCaixa", [](QDialog& d) { clicar(d, QStringLiteral("Ignorar")); });
        mostrar(login);
        escolherComMouse(login.cboFilial, QStringLiteral("00001"));
        EXPECT_EQ(login.cboFilial->currentText().left(5), QStringLiteral("00001"));
        clicarEm(login.txtUsuario);
        digitarEnter(QStringLiteral("ADMIN"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtSenha"));
        // The password checked, Enter on "Entrar no sistema".
        digitarEnter(QStringLiteral("adm123"));
        EXPECT_EQ(focado(), login.btOk);
        tecla(Qt::Key_Return);
        EXPECT_TRUE(principalVista) << responder->texts().join(u'|').toStdString();
    }
    EXPECT_EQ(responder->texts().value(responder->texts().size() - 1), QStringLiteral("Deseja efetuar logoff ADMIN ?"));
    mensagens();

    // 3. The next start: the day is closed, no till is offered, and "Sair" ends the program.
    DesconectarTodos(QStringLiteral("todos"));
    iniciarPrograma();
    {
        T_frmLogin login;
        QString situacao;
        const int janelasAntes = responder->dialogCount();
        responder->onDialog([&](QDialog& d) {
            EXPECT_STREQ(d.metaObject()->className(), "T_main");
            mostrar(d);
            auto& m = dynamic_cast<T_main&>(d);
            situacao = m.msgcx;
            responder->answer(true); // Deseja sair do sistema ?
            escolherMenu(m.menu->barraMenu(), {QStringLiteral("1 - Arquivos"), QStringLiteral("J - Sair")});
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        mostrar(login);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtUsuario"));
        digitarEnter(QStringLiteral("ADMIN"));
        digitarEnter(QStringLiteral("adm123"));
        EXPECT_EQ(focado(), login.btOk);
        tecla(Qt::Key_Return);
        EXPECT_EQ(situacao, QStringLiteral("Encerrado !"));
        EXPECT_EQ(responder->dialogCount(), janelasAntes + 1) << "no till opening is offered on a closed day";
    }
    EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs")), QStringLiteral("2"));
}

} // namespace primeirodia
