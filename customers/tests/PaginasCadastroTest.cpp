// The customer record's pages on a stored customer, driven by keys and clicks: the web password, the
// loyalty page, the debit page, the support page, the income of the credit analysis, the webcam photo
// (and a photo the database refuses), the site and e-mail buttons, the company look-up, and the
// registration sheet.

#include "Fixture.h"
#include "core/Relogio.h"
#include "customers/EnderecoSite.h"
#include "customers/Servicos.h"
#include "customers/screens/FonteCamera.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "customers/screens/T_frmCaptura.h"
#include "customers/screens/T_frmPremios.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/Navegador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <sodium.h>

using namespace clientes;
using namespace clientes_teste;
using namespace testkit;

namespace paginas_cadastro_teste {

// Keeps one stored customer, Maria, and opens her record in the real form. The tests act through
// clicks and keys, then compare what the form shows with what the database holds.
class Paginas : public ClientesTeste {
protected:
    void SetUp() override
    {
        ClientesTeste::SetUp();
        // These hold calls, instalments and prizes, which the base fixture leaves alone; the tests
        // here read them without naming a customer.
        testkit::clearTables({"contactos", "crmovclientes", "premios"});
        // Rights the form needs for ordinary changes. Those for the password and for the prizes
        // are left out on purpose: the tests that need them first check the refusal and grant them
        // later.
        for (const char* d : {"clicadastrar", "clialterarcad", "cliverdados", "clisituacao", "CliCredSit",
                              "clialtercad2", "alterartipocliente"})
            direito(d);
        // The card's 250 is chosen for the loyalty test: at 100 a step it gives 2.5 steps, a half
        // that must be rounded.
        codigo = cliente({{"nome", "MARIA SOUZA"},
                          {"vendedor", "012"},
                          {"valorcartaofidelidade", "250"},
                          {"cartaofidelidade", "9876"},
                          {"email", "maria@x.com"}});
    }
    // The hooks are global and the tests install lambdas that capture local variables by
    // reference. Left in place, they would point to variables that no longer exist when the next
    // test runs.
    void TearDown() override { telasReferencia() = {}; }
    // The record opened for a change, shown.
    std::unique_ptr<T_FrmCadClientes> abrir()
    {
        // Opens the form in change mode with the customer's row as it is stored at this moment. A
        // test that needs other values in the boxes, a salary for instance, must update the table
        // before calling this.
        auto f = std::make_unique<T_FrmCadClientes>(T_FrmCadClientes::Modo::Alterar);
        f->preencher(c.select(QStringLiteral("select * from clientes where codigo = :c"), {{"c", codigo}}), DataSet(),
                     QString(), QString());
        // Clicks, focus and keys need a visible form, so it is shown before it is handed over.
        mostrar(*f);
        return f;
    }
    qint64 codigo = 0;
};

// Goes through the password change in its three outcomes: the two boxes differ, the operator lacks
// the right, and the change is accepted.
TEST_F(Paginas, SenhaDoSiteConfereLiberaEGuardaArgon2)
{
    // libsodium answers 0 on the first start, 1 if already started and a negative number on
    // failure, so anything from 0 up will do. The verification further down depends on it.
    ASSERT_GE(sodium_init(), 0);
    Responder r;
    auto f = abrir();
    escolherAba(f->PageControl1, QStringLiteral("Internet e Acessos"));
    clicarEm(f->txtsenha);
    digitar(QStringLiteral("abc123"));
    clicarEm(f->confirmasenha);
    digitar(QStringLiteral("abc124"));
    clicar(f->btAlterarSenha);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Senha não confere !")});
    // After the refusal the cursor goes back to the first password box, not to the confirmation.
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtsenha"));
    // Without the right the release is asked; refused, nothing changes.
    clicarEm(f->confirmasenha);
    // Corrects only the last character, abc124 to abc123, so that both boxes now agree.
    tecla(Qt::Key_End);
    tecla(Qt::Key_Backspace);
    digitar(QStringLiteral("3"));
    clicar(f->btAlterarSenha);
    // Instead of a message, a dialog asks for the release. It is not granted here, and the next
    // check shows that no password was stored.
    EXPECT_EQ(r.dialogCount(), 1);
    EXPECT_EQ(s(QStringLiteral("select senha from clientes")), QString());
    // Granted while the form is open: the next click must read the right again and not rely on
    // what it found before.
    direito("clialterarsenha");
    r.clear();
    clicar(f->btAlterarSenha);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Alterar senha do cliente para acesso ao site ?"),
                                      QStringLiteral("Senha alterada com sucesso !!")}));
    const QByteArray guardada = s(QStringLiteral("select senha from clientes")).toUtf8();
    EXPECT_TRUE(guardada.startsWith("$argon2id$"));
    // Zero means the password matches the hash; 6 is the length of abc123 in bytes. The hash
    // carries its own salt, so it can be verified but not compared with a fixed text.
    EXPECT_EQ(crypto_pwhash_str_verify(guardada.constData(), "abc123", 6), 0);
    // The rejected confirmation must not open the account, which rules out a hash made from the
    // wrong box.
    EXPECT_NE(crypto_pwhash_str_verify(guardada.constData(), "abc124", 6), 0);
    EXPECT_EQ(s(QStringLiteral("select dataalteracaosenha is not null from clientes")), QStringLiteral("1"));
}

TEST_F(Paginas, FidelidadeMostraPontosEAbrePremios)
{
    // The rule for this test: each step of 100 in purchases is worth 10 points.
    parametro("valorbonificaocartaofidelidade", QStringLiteral("100"));
    parametro("pontuacaobonificacaocartaofidelidade", QStringLiteral("10"));
    Responder r;
    auto f = abrir();
    escolherAba(f->PageControl1, QStringLiteral("Programa Fidelização"));
    EXPECT_TRUE(f->pnlBonus->isVisible());
    // 2.5 steps round to 2 (halves to even): 20 points.
    EXPECT_EQ(f->lblBonus->text(), QStringLiteral("20"));
    EXPECT_EQ(f->lblTotalAcumulado->text(), QStringLiteral("250.00"));
    EXPECT_EQ(f->lblCartao->text(), QStringLiteral("9876"));
    // 350 gives 3.5 steps, which round to 4, the even neighbour, and so 40 points. With 2.5 giving
    // 2, the pair tells this rounding from both plain truncation and rounding halves up.
    c.exec(QStringLiteral("update clientes set valorcartaofidelidade = 350"));
    // The points are worked out on entering the page, so the test leaves for another page and
    // returns to have the new amount read.
    escolherAba(f->PageControl1, QStringLiteral("NFe"));
    escolherAba(f->PageControl1, QStringLiteral("Programa Fidelização"));
    EXPECT_EQ(f->lblBonus->text(), QStringLiteral("40"));
    // Without a rule the labels stay.
    parametro("valorbonificaocartaofidelidade", QStringLiteral("0"));
    escolherAba(f->PageControl1, QStringLiteral("NFe"));
    escolherAba(f->PageControl1, QStringLiteral("Programa Fidelização"));
    // A step value of zero cannot divide the amount. The page skips the calculation and the 40
    // from before remains.
    EXPECT_EQ(f->lblBonus->text(), QStringLiteral("40"));
    // "&Bonificar Cliente": the release first (refused: nothing), then with the right the prizes.
    clicar(f->BitBtn2);
    EXPECT_EQ(r.dialogCount(), 1);
    direito("fidelizacao");
    QString pontos;
    // Reads the label while the dialog is still alive, since it may be gone once the click
    // returns. The cast to a reference throws if another dialog opens instead of the prizes.
    r.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_frmPremios&>(d);
        pontos = p.lblpontos->text();
        return int(QDialog::Rejected);
    });
    clicar(f->BitBtn2);
    // The count runs on from the refused release: one dialog then, one now.
    EXPECT_EQ(r.dialogCount(), 2);
    EXPECT_TRUE(pontos.contains(QStringLiteral("40"))) << pontos.toStdString();
}

// Compares the totals with and without interest, the colour of the overdue line, and the two ways
// out of the page.
TEST_F(Paginas, DebitoTotalizaComParcelaEmAtraso)
{
    // With a daily rate of zero no interest accrues, so the totals with interest must equal those
    // without and the expected amounts do not depend on the day.
    parametro("fatjurdia", QStringLiteral("0"));
    // Against 14 December 2026, document 10 is ten days past due and document 11 is not due until
    // January. The total is therefore 150 and the overdue part 100.
    c.exec(QStringLiteral("insert into crmovclientes (codigo, codigofilial, documento, datacompra, vencimento, "
                          "datacalcjuros, valor, valoratual) values "
                          "(:c, '00001', 10, '2026-10-01', '2026-12-04', '2026-12-04', 100, 100), "
                          "(:c, '00001', 11, '2026-10-01', '2027-01-04', '2027-01-04', 50, 50)"),
           {{"c", codigo}});
    QStringList extratos, situacoes;
    // Stands in for the statement screen: the click is recorded with the customer passed to it,
    // and no window opens.
    telasReferencia().extrato = [&](QWidget*, const DataSet& cli) { extratos << cli.field(0, "nome").asString(); };
    telasReferencia().situacoes = [&](QWidget*) { situacoes << QStringLiteral("aberto"); };
    Responder r;
    auto f = abrir();
    escolherAba(f->PageControl1, QStringLiteral("Serviços"));
    escolherAba(f->PageControl2, QStringLiteral("Débito"));
    EXPECT_EQ(f->lblDebTotal->text(), QStringLiteral("150.00"));
    EXPECT_EQ(f->lblDebJuros->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f->lblDebAtraso->text(), QStringLiteral("100.00"));
    EXPECT_EQ(f->lblDebAtrasoJuros->text(), QStringLiteral("100.00"));
    EXPECT_EQ(f->lblDebCorrigido->text(), QStringLiteral("150.00"));
    QAbstractItemModel* m = f->DBGridDebito->model();
    // The cells read below need both rows, so the test stops here if one is missing.
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("10"));
    // Red marks the overdue line; the next check makes sure the line not yet due does not share
    // it.
    EXPECT_EQ(m->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_NE(m->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    clicar(f->BitBtn1);
    EXPECT_EQ(extratos, QStringList{QStringLiteral("MARIA SOUZA")});
    // The overdue amount is a label that works as a button and leads to the situations screen.
    clicarEm(f->lblDebAtraso);
    EXPECT_EQ(situacoes, QStringList{QStringLiteral("aberto")});
}

// Follows one support call from opening to conclusion. The same button saves a new call and
// concludes a stored one, so its caption tells which of the two the next click does.
TEST_F(Paginas, SuporteNovoChamadoERespostaNaFicha)
{
    // Stored before the form opens, so that the operator box can offer BETO as the one who will
    // attend.
    c.exec(QStringLiteral("insert into senhas (operador, codigofilial) values ('BETO', '00001')"));
    Responder r;
    auto f = abrir();
    escolherAba(f->PageControl1, QStringLiteral("Serviços"));
    escolherAba(f->PageControl2, QStringLiteral("Suporte"));
    clicar(f->btNovoChamado);
    EXPECT_EQ(nomeFocado(), QStringLiteral("memChamado"));
    EXPECT_TRUE(f->btCancelarChamado->isVisible());
    // Opening a new call turns the button into Save and shows Cancel; after saving, both go back.
    EXPECT_EQ(f->btConcluir->text(), QStringLiteral("&Salvar"));
    digitar(QStringLiteral("NAO LIGA"));
    escolherComMouse(f->cbooperador, QStringLiteral("BETO"));
    clicar(f->btConcluir);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral(" Confirma ?")});
    EXPECT_EQ(f->btConcluir->text(), QStringLiteral("&Concluir"));
    EXPECT_FALSE(f->btCancelarChamado->isVisible());
    // The dates are compared with the server's current_date inside the query because the call is
    // stamped with the real day, not with the fixture's. BETO is the operator scheduled and ANA
    // the one logged in who recorded it; 012 comes from the customer's record.
    EXPECT_EQ(linhas(QStringLiteral("select data = current_date, dataagenda = current_date, operadoragendado, "
                                    "operador, cliente, dialogo, solicitante, vendedor, concluido from contactos")),
              QStringList{QStringLiteral("1 1 BETO ANA MARIA SOUZA NAO LIGA MARIA SOUZA 012 N")});
    // The call just saved stays selected, which lets the test answer it without searching for it.
    EXPECT_EQ(f->memChamado->toPlainText(), QStringLiteral("NAO LIGA"));
    // An empty answer is refused; then concluded by the attending operator.
    r.clear();
    clicar(f->btConcluir);
    // The confirmation comes before the check, so both texts appear even though nothing is
    // written.
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral(" Confirma ?"), QStringLiteral("Por favor insira uma resposta !")}));
    EXPECT_EQ(nomeFocado(), QStringLiteral("memResposta"));
    digitar(QStringLiteral("TROCADO"));
    escolherComMouse(f->cboConcluido, QStringLiteral("Sim"));
    r.clear();
    clicar(f->btConcluir);
    // The call is concluded in the name of BETO, to whom it was scheduled, although ANA is the
    // operator logged in.
    EXPECT_EQ(linhas(QStringLiteral("select resposta, concluido, concluidopor, dataresolucao = current_date "
                                    "from contactos")),
              QStringList{QStringLiteral("TROCADO S BETO 1")});
    EXPECT_EQ(f->lblAtendente->text(), QStringLiteral("BETO"));
    clicar(f->btConcluir);
    // The list was last cleared before the successful conclusion, so it covers two clicks: the
    // confirmation belongs to the first, and the second is refused at once without asking.
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral(" Confirma ?"), QStringLiteral("Chamando já concluído !")}));
    clicar(f->chkNaoConcluidos);
    EXPECT_TRUE(f->chkNaoConcluidos->isChecked());
    // The only call is concluded, so showing just the unconcluded ones empties the grid.
    EXPECT_EQ(f->DBGridSuporte->model()->rowCount(), 0);
}

// Takes a photo from a simulated camera through the capture dialog, then saves the record and
// reads the image back from the database.
TEST_F(Paginas, FotoDaWebcamGuardadaComOCliente)
{
    QTemporaryDir casa;
    // The home folder is a setting of the whole process. It is kept here to be put back at the
    // end, because captured photos are written under it.
    const QString casaAntes = paths::home();
    paths::setHomeForTests(casa.path());
    // The result must not depend on a camera being plugged into the machine; the image file
    // defined below supplies the picture.
    ignorarCamerasDoSistema(true);
    // Keeps the interval timers from firing by themselves while the test drives the dialog step by
    // step.
    relogio::setIntervalosParados(true);
    const QString png = casa.filePath(QStringLiteral("camera.png"));
    QImage img(640, 480, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.save(png, "PNG"));
    definirArquivoImagemWebcam(png);
    Responder r;
    // Runs in place of the dialog's own loop, so it has to show the window itself. Capturing
    // closes the dialog, and its result is handed back to the form as if the operator had done it.
    r.onDialog([&](QDialog& d) {
        auto& cap = dynamic_cast<T_frmCaptura&>(d);
        mostrar(cap);
        EXPECT_TRUE(cap.camCamera->Actif());
        clicar(cap.btCapturar);
        return cap.result();
    });
    auto f = abrir();
    escolherAba(f->PageControl1, QStringLiteral("Dados Complementares"));
    clicar(f->SpeedButton9);
    EXPECT_TRUE(r.texts().isEmpty()) << r.lastText().toStdString();
    EXPECT_TRUE(f->caminhoImg.startsWith(casa.path() + QStringLiteral("/webcam/"))) << f->caminhoImg.toStdString();
    EXPECT_TRUE(f->caminhoImg.endsWith(QStringLiteral("/f.jpg")));
    // The capture leaves only the JPEG; no bitmap of the same name may remain in the folder.
    EXPECT_FALSE(QFile::exists(QString(f->caminhoImg).replace(QStringLiteral(".jpg"), QStringLiteral(".bmp"))));
    EXPECT_FALSE(f->imgFoto->pixmap().isNull());
    clicar(*f, QStringLiteral("Gravar"));
    QImage foto;
    // Decoding the stored bytes proves that a complete image reached the table, which a count of
    // rows would not.
    ASSERT_TRUE(foto.loadFromData(c.scalar(QStringLiteral("select fotocli from clientesfoto")).toByteArray()));
    EXPECT_EQ(foto.size(), QSize(640, 480));
    // Once stored, the photo is no longer pending and the form forgets its path.
    EXPECT_TRUE(f->caminhoImg.isEmpty());
    // Camera, timers and home folder are shared by the whole process, so each goes back to its
    // normal state for the tests that follow.
    definirArquivoImagemWebcam(QString());
    relogio::setIntervalosParados(false);
    paths::setHomeForTests(casaAntes);
}

// The income is computed when an amount of the credit analysis is left; an amount that is not a number
// is told and changes nothing.
TEST_F(Paginas, RendaComValorQueNaoEhNumeroAvisa)
{
    // Set before the form opens, because the form takes the salary from the row it is filled with.
    c.exec(QStringLiteral("update clientes set salario = 1000"));
    Responder r;
    auto f = abrir();
    escolherAba(f->PageControl1, QStringLiteral("Análise de crédito"));
    EXPECT_EQ(f->txtTotalRendaBruta->text(), QStringLiteral("1000.00"));
    clicarEm(f->txtRendaComplementar);
    // Selects the box's content, so the typing replaces it instead of being added to it.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("abc"));
    // Clicking another box is what makes the first one lose focus and starts the calculation.
    clicarEm(f->VlrCred);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Erro ao tentar calcular renda !")});
    // The total keeps its last good value; the text that could not be read is not counted as zero
    // or cleared.
    EXPECT_EQ(f->txtTotalRendaBruta->text(), QStringLiteral("1000.00"));
    // Leaving the credit box again recomputes with "abc" still there: told again.
    clicarEm(f->txtRendaComplementar);
    // The first message is still in the list, so two equal ones are expected.
    EXPECT_EQ(r.texts(), QStringList(2, QStringLiteral("Erro ao tentar calcular renda !")));
    r.clear();
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("250,5"));
    clicarEm(f->VlrCred);
    EXPECT_EQ(r.texts(), QStringList());
    // The comma is taken as the decimal separator: 1000 + 250.5 = 1250.50.
    EXPECT_EQ(f->txtTotalRendaBruta->text(), QStringLiteral("1250.50"));
}

// A photo the database refuses: the customer's change stands and the message says whether the photo
// was replacing the stored one or being added as the first.
TEST_F(Paginas, FotoRecusadaDizSeSubstituiaOuAcrescentava)
{
    QTemporaryDir casa;
    const QString casaAntes = paths::home();
    paths::setHomeForTests(casa.path());
    ignorarCamerasDoSistema(true);
    relogio::setIntervalosParados(true);
    const QString png = casa.filePath(QStringLiteral("camera.png"));
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.save(png, "PNG"));
    definirArquivoImagemWebcam(png);
    testkit::clearTables({"clientesfoto"});
    // A trigger outlives the test that made it. If an earlier run stopped halfway it would still
    // be there, and creating it again would fail.
    c.exec(QStringLiteral("drop trigger if exists recusa_foto"));
    // SQLSTATE 45000 is the one for errors raised by the user's own SQL. Every insert into the
    // photo table now fails with a text the test can look for.
    c.exec(QStringLiteral("create trigger recusa_foto before insert on clientesfoto for each row "
                          "signal sqlstate '45000' set message_text = 'disco cheio'"));
    // The first pass has no stored photo and the second has one. The trigger only watches inserts,
    // so its error in the second pass shows that replacing a photo also goes through an insert.
    for (const bool jaTemFoto : {false, true}) {
        SCOPED_TRACE(jaTemFoto ? "substituindo" : "acrescentando");
        if (jaTemFoto) {
            // The trigger would refuse this photo too, so it is removed for the one insert and
            // created again after it.
            c.exec(QStringLiteral("drop trigger recusa_foto"));
            c.exec(QStringLiteral("insert into clientesfoto (codigofilial, codcli, fotocli) values ('00001', :c, 'x')"),
                   {{"c", codigo}});
            c.exec(QStringLiteral("create trigger recusa_foto before insert on clientesfoto for each row "
                                  "signal sqlstate '45000' set message_text = 'disco cheio'"));
        }
        // A new one for each pass, so that messages from the first cannot satisfy the second.
        Responder r;
        r.onDialog([&](QDialog& d) {
            auto& cap = dynamic_cast<T_frmCaptura&>(d);
            mostrar(cap);
            clicar(cap.btCapturar);
            return cap.result();
        });
        auto f = abrir();
        escolherAba(f->PageControl1, QStringLiteral("Dados Complementares"));
        clicar(f->SpeedButton9);
        escolherAba(f->PageControl1, QStringLiteral("Dados Cadastrais"));
        // Changes the name in the same save as the photo, to have something that must survive when
        // the photo is refused.
        clicarEm(f->TxtNome);
        tecla(Qt::Key_End);
        digitar(QStringLiteral(" B"));
        clicar(*f, QStringLiteral("Gravar"));
        // The two messages differ only in the end of the first line, "abaixo !!" when replacing
        // and "abaixo!!!" when adding, so the comparison has to be exact.
        const QString esperado = jaTemFoto ? QStringLiteral("Ligue para o Suporte e informe o erro abaixo !!\n\n")
                                           : QStringLiteral("Ligue para o Suporte e informe o erro abaixo!!!\n\n");
        ASSERT_FALSE(r.texts().isEmpty());
        EXPECT_TRUE(r.texts().contains(esperado + QStringLiteral("disco cheio"))) << r.texts().join(u'|').toStdString();
        // The customer's own change is kept although the photo failed.
        EXPECT_TRUE(s(QStringLiteral("select nome from clientes where codigo = %1").arg(codigo)).endsWith(u" B"));
        // Puts the name back; otherwise the ending left by this pass would make the next one's
        // check succeed by itself.
        c.exec(QStringLiteral("update clientes set nome = 'MARIA SOUZA'"));
    }
    c.exec(QStringLiteral("drop trigger recusa_foto"));
    definirArquivoImagemWebcam(QString());
    relogio::setIntervalosParados(false);
    paths::setHomeForTests(casaAntes);
}

// Covers the form's links to the outside: which addresses may be opened, and how a company look-up
// fills the boxes.
TEST_F(Paginas, SiteEEmailECadastroDaReceita)
{
    struct Caso {
        const char* digitado;
        const char* aberto;
    };
    for (const Caso& k : {Caso{"www.loja.com.br", "http://www.loja.com.br"}, Caso{"https://a.b/c", "https://a.b/c"},
                          Caso{"file:///etc/passwd", ""}, Caso{"/usr/bin/xterm", ""}, Caso{"javascript:alert(1)", ""}})
        EXPECT_EQ(enderecoDoSite(QString::fromUtf8(k.digitado)).toString(), QString::fromUtf8(k.aberto)) << k.digitado;

    QStringList abertos;
    // Takes the place of the system's browser, so that opening an address only adds it to the
    // list.
    ui::abridorDeEnderecos() = [&](const QUrl& u) { abertos << u.toString(); };
    c.exec(QStringLiteral("insert into tipocliente (descricao) values ('JURIDICA'), ('FISICA')"));
    // Answers the look-up with a fixed company. The postal code has punctuation on purpose, to see
    // it removed on the way to the box.
    telasReferencia().receita = [](QWidget*) {
        TelasReferencia::DadosEmpresa d;
        d.nome = QStringLiteral("ACME LTDA");
        d.cnpj = QStringLiteral("11222333000181");
        d.endereco = QStringLiteral("RUA UM");
        d.numero = QStringLiteral("10");
        d.cep = QStringLiteral("50.000-100");
        d.bairro = QStringLiteral("CENTRO");
        d.municipio = QStringLiteral("RECIFE");
        d.uf = QStringLiteral("PE");
        return d;
    };
    Responder r;
    auto f = abrir();
    clicarEm(f->txtSite);
    digitar(QStringLiteral("file:///etc/passwd"));
    clicar(f->btVisitaSite);
    digitar(QString());
    f->txtSite->setText(QStringLiteral("www.loja.com.br"));
    clicar(f->btVisitaSite);
    // Two clicks but one address: the file address was stopped before it reached the opener and
    // produced the message checked next.
    EXPECT_EQ(abertos, QStringList{QStringLiteral("http://www.loja.com.br")});
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Endereço de site inválido: use um endereço http ou https !")});
    // The opener is global and the previous one writes to a local list, so it is replaced before
    // that list goes away.
    ui::abridorDeEnderecos() = [](const QUrl&) {};

    r.clear();
    escolherComMouse(f->cbotipo, QStringLiteral("JURIDICA"));
    // Leaving the type box with JURIDICA chosen is what brings up the question about the look-up.
    clicarEm(f->TxtApelido);
    ASSERT_EQ(r.texts(), QStringList{QStringLiteral("Deseja consultar dados na receita federal?\n\rSomente para pessoa "
                                                    "jurídica.")});
    EXPECT_EQ(r.messages().at(0).tipo, QLatin1Char('P'));
    // The company's name takes the place of MARIA SOUZA, so the look-up overwrites boxes that were
    // already filled.
    EXPECT_EQ(f->TxtNome->text(), QStringLiteral("ACME LTDA"));
    EXPECT_EQ(f->MaskCnpj->text(), QStringLiteral("11222333000181"));
    // 50.000-100 arrives as 50000100: only the digits are kept.
    EXPECT_EQ(f->TxtCep->text(), QStringLiteral("50000100"));
    EXPECT_EQ(f->txtCidade->currentText(), QStringLiteral("RECIFE"));
    EXPECT_EQ(f->TxtEstado->currentText(), QStringLiteral("PE"));
    EXPECT_EQ(f->txtnumero->text(), QStringLiteral("10"));
}

TEST_F(Paginas, FichaCadastralImprimeOQueAsCaixasMostram)
{
    // The city goes on the sheet's signature line. Maria's record has none, so the RECIFE found
    // further down can only come from the branch.
    c.exec(QStringLiteral("update filiais set fantasia = 'LOJA TOLV', cidade = 'RECIFE'"));
    // The sheet prints the date and time, so the clock is held still; an empty date and time
    // releases it again after printing.
    relogio::fixarAgora(QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)));
    Responder r;
    auto f = abrir();
    // Unsaved boxes print as they stand.
    f->TxtEndereco->setText(QStringLiteral("RUA DA CONCEIÇÃO"));
    f->txtnumero->setText(QStringLiteral("12"));
    f->MemObs->setPlainText(QStringLiteral("CLIENTE ANTIGO\nPAGA EM DIA"));
    QString titulo;
    // The dialog is closed without printing. The sheet's text is still available afterwards in
    // ultimaFicha, which is what the checks read.
    r.onDialog([&](QDialog& d) {
        titulo = d.windowTitle();
        return int(QDialog::Rejected);
    });
    clicar(f->btImprimir);
    relogio::fixarAgora(QDateTime());
    EXPECT_EQ(titulo, QStringLiteral("Impressão individual de cliente"));
    const QStringList pag = f->ultimaFicha.split(QLatin1Char('\n'));
    // Lines are read by position below, so the sheet must have them before the test goes on.
    ASSERT_GT(pag.size(), 40);
    EXPECT_TRUE(pag.at(0).endsWith(QStringLiteral("Data:  14/12/2026")));
    EXPECT_TRUE(pag.at(1).startsWith(QStringLiteral("FICHA CADASTRAL DO CLIENTE")));
    EXPECT_TRUE(pag.at(1).endsWith(QStringLiteral("Hora:   10:20:30")));
    EXPECT_EQ(pag.at(3), QString(80, QLatin1Char('=')));
    // A customer without a birth date still gets the label, followed by nothing and not by a
    // placeholder date.
    EXPECT_TRUE(f->ultimaFicha.contains(QStringLiteral(" Nome: MARIA SOUZA\n Data Nascimento:\n")));
    // Accents are removed for the printed text: CONCEIÇÃO comes out as CONCEICAO.
    EXPECT_TRUE(f->ultimaFicha.contains(QStringLiteral(" Endereco: RUA DA CONCEICAO N.")));
    // Each line of the note is printed on its own line with the same indent, so the break typed in
    // the box is kept.
    EXPECT_TRUE(f->ultimaFicha.contains(QStringLiteral(" Observacao:\n             CLIENTE ANTIGO\n             PAGA EM DIA")));
    EXPECT_TRUE(f->ultimaFicha.contains(QStringLiteral(" RECIFE, ___/ ___/_______")));
    EXPECT_TRUE(f->ultimaFicha.contains(QStringLiteral(" AUTORIZACAO DE CADASTRO")));
}

} // namespace paginas_cadastro_teste
