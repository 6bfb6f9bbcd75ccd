// The exports the printers make themselves, driven from the fiscal-printer menu: the Sintegra files of
// the Bematech and Daruma libraries, the MFD download and the fiscal-memory reading of each model, with
// the files written, the messages shown and the failures the printers can be made to give.

#include "FiscalTestSupport.h"
#include "fiscal/ExportacoesECF.h"
#include "fiscal/screens/T_FrmMenuECF.h"
#include "fiscal/screens/TelasExportacaoECF.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Usuario.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace fiscaltest {

namespace {

// Joins the messages with "|", so one comparison checks their number, order and wording; no
// message at all gives an empty string.
std::string texto(const QStringList& l)
{
    return l.join(QLatin1Char('|')).toStdString();
}

// Reads a file by its Windows path. A missing file and an empty one both give empty bytes, so a
// test that must tell them apart asks QFile::exists instead.
QByteArray lerArquivo(const QString& windows)
{
    QFile f(paths::map(windows));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the folder if needed and replaces whatever the file held, since WriteOnly truncates it.
void gravarArquivo(const QString& windows, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(paths::map(windows)).path());
    QFile f(paths::map(windows));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One coupon of two items (21.00 at 17 %, 12.00 under substitution), then the day's reduction.
void diaComCupom()
{
    // The coupon totals 2 x 10.50 + 2 x 6.00 = 33.00, the amount paid below. The port is left open
    // for the test that follows.
    AbrirPortaECF();
    ASSERT_TRUE(AbrirCupomFiscal());
    ASSERT_TRUE(VenderItemFiscal(QStringLiteral("789"), QStringLiteral("ARROZ 5KG"), QStringLiteral("2"),
                                 QStringLiteral("10.50"), QStringLiteral("UN"), QStringLiteral("0"),
                                 QStringLiteral("00"), 17, QStringLiteral("ICMS")));
    ASSERT_TRUE(VenderItemFiscal(QStringLiteral("790"), QStringLiteral("OLEO"), QStringLiteral("2"),
                                 QStringLiteral("6.00"), QStringLiteral("UN"), QStringLiteral("0"),
                                 QStringLiteral("60"), 0, QStringLiteral("ICMS")));
    IniciarFechamentoCupom(QStringLiteral("$"), QStringLiteral("D"), QStringLiteral("0"));
    EfetuarPagamentoCupom(QStringLiteral("Dinheiro"), QStringLiteral("33.00"));
    TerminarFechamentoCupom(QStringLiteral("Obrigado"));
    ReducaoZECF();
}

// The lines of a Sintegra file (CRLF), each of the register's fixed width.
QStringList registros(const QByteArray& bytes)
{
    // The CRLF that ends the last line leaves one empty element after the split, which is removed.
    // An empty file therefore gives an empty list, and the width check has nothing to run on.
    QStringList l = textfiles::fromCp1252(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.back().isEmpty())
        l.removeLast();
    // Counted after decoding from the single-byte code page, so 126 characters are also 126 bytes
    // in the file.
    for (const QString& r : l)
        EXPECT_EQ(r.size(), 126) << r.toStdString();
    return l;
}

// Lists the record types in the order they first appear. Type 60 keeps its third character,
// because 60M, 60A and the others are separate registers; a type that comes back later in the file
// is not shown again.
QString tipos(const QStringList& l)
{
    QStringList t;
    for (const QString& r : l)
        t << (r.startsWith(QLatin1String("60")) ? r.left(3) : r.left(2));
    t.removeDuplicates();
    return t.join(QLatin1Char(' '));
}

} // namespace

// Gives the export screens what they read: a logged-in manager, one branch to fill the company
// fields, and the printer functions they call.
class ExportacoesECFTest : public FiscalTest {
protected:
    void SetUp() override
    {
        // The common setup runs first; what follows is added on top of it.
        FiscalTest::SetUp();
        glb_operador = QStringLiteral("ANA");
        glb_titulo = QStringLiteral("TOLV.net");
        // Emptied before the inserts, so the manager and the branch below are the only rows the
        // screens can find.
        testkit::clearTables({"senhas", "configfinanc", "filiais"});
        testkit::db().exec(QStringLiteral("insert into senhas (operador, gerente) values ('ANA', 'S')"));
        // The Sintegra forms start from this row. The first telephone is split there: 1133334444
        // becomes area code (11) and number 33334444.
        testkit::db().exec(QStringLiteral(
            "insert into filiais (codigofilial, empresa, endereco, numero, bairro, cidade, cep, telefone1, telefone2) "
            "values ('00001', 'MERCADO BOM PRECO LTDA', 'RUA DAS FLORES', '120', 'CENTRO', 'SAO PAULO', '01234567', "
            "'1133334444', '1155556666')"));
        // The menu's code reaches the printer and shows its answers through these two entries, so
        // they have to be set before a screen is opened.
        fiscal::servicos().impressora = &fiscal::impressoraAtual;
        fiscal::servicos().mostrarRetorno = &fiscal::mostrarRetorno;
    }
};

TEST_F(ExportacoesECFTest, BematechSintegraFileOfTheMonthFromTheMenu)
{
    configurarModelo('1');
    diaComCupom();
    // Drops whatever was shown while the day was prepared, so the final comparison sees the
    // export's messages alone.
    responder->clear();
    // An older file under the same name, to show that the export replaces its content instead of
    // adding to it.
    gravarArquivo(QStringLiteral("C:\\SINTEGRA.TXT"), "VELHO\r\n");
    // Registered before the menu is used: the handler runs when the menu opens its dialog and
    // plays the operator until the window is left.
    responder->onDialog([&](QDialog& janela) {
        // A cast to a reference throws if some other window was opened, so the wrong dialog cannot
        // pass unnoticed.
        auto& f = dynamic_cast<TfrmPrincipal&>(janela);
        testkit::mostrar(f);
        EXPECT_EQ(f.txtRazaoSocial->text(), QStringLiteral("MERCADO BOM PRECO LTDA"));
        EXPECT_EQ(f.txtDDDTelefone->text() + f.txtTelefone->text(), QStringLiteral("(11)33334444"));
        // Month and year start at the current date, 12 and 2026, compared here as one string.
        EXPECT_EQ(f.cboMes->currentText() + f.txtAno->text(), QStringLiteral("122026"));
        // Typed through the keyboard rather than set by code, because the change to capitals is
        // part of what is checked.
        testkit::clicarEm(f.txtContato);
        testkit::digitar(QStringLiteral("joao"));
        EXPECT_EQ(f.txtContato->text(), QStringLiteral("JOAO"));
        // The box starts ticked, so this click removes register 75; that is why it is absent from
        // the types expected below.
        testkit::clicar(f.chk75);
        testkit::clicar(f.btGerar);
        testkit::clicar(f.btSair);
        return int(QDialog::Rejected);
    });
    T_FrmMenuECF menu;
    testkit::mostrar(menu);
    testkit::escolherNoMenu(menu.txECFExportar, QStringLiteral("Exportar para o Sintegra Bematech"));
    EXPECT_EQ(texto(responder->texts()), "Arquivo C:\\SINTEGRA.TXT, gerado com sucesso !");
    const QStringList l = registros(lerArquivo(QStringLiteral("C:\\SINTEGRA.TXT")));
    EXPECT_EQ(tipos(l).toStdString(), "11 60M 60A 60D 60I 60R");
    // 19 characters and a space fill the 20 of the field. In the records below numbers carry no
    // decimal point: quantity 2 is written as 2000, price 10.50 as 1050 and ICMS 3.57 as 357.
    const QString serie = QStringLiteral("BE0907SC95610001234 ");
    // The street is padded to 34 characters and the number filled with zeros to five; with the
    // type in front and two blanks behind, that makes the 43 compared.
    EXPECT_EQ(l.value(0).left(43),
              QStringLiteral("11RUA DAS FLORES") + QString(20, QLatin1Char(' ')) + QStringLiteral("00120  "));
    // The first item: 2 x 10.50 at 17 %, ICMS 3.57.
    EXPECT_TRUE(l.contains(QStringLiteral("60I20261210") + serie + QStringLiteral("2D000001001") +
                           QStringLiteral("789").leftJustified(14) + QStringLiteral("0000000002000") +
                           QStringLiteral("0000000001050") + QStringLiteral("000000002100") + QStringLiteral("1700") +
                           QStringLiteral("000000000357") + QString(16, QLatin1Char(' '))))
        << texto(l);
    // The item under substitution, 12.00, goes to totaliser F as 1200. The 79 blanks complete the
    // record: 3 + 8 + 20 + 4 + 12 + 79 = 126.
    EXPECT_TRUE(l.contains(QStringLiteral("60A20261210") + serie + QStringLiteral("F   000000001200") +
                           QString(79, QLatin1Char(' '))))
        << texto(l);
}

TEST_F(ExportacoesECFTest, BematechSintegraRefusalsAndPrinterFailures)
{
    configurarModelo('1');
    diaComCupom();
    devices::SimulatedFiscalPrinter& ecf = impressora('1');
    // One row of the table: what is changed on a correctly filled form, the messages expected, and
    // the state the file must be left in.
    struct Caso {
        const char* nome;
        std::function<void(TfrmPrincipal&)> preparar;
        const char* mensagens;
        const char* arquivo; // "velho": refused before the library was asked; "": no file; else its registers
    };
    // The first refusals come from the form itself, which leaves the old file alone. Month 00 gets
    // past the form and is rejected by the library, so there the old content is already gone.
    const Caso casos[] = {
        {"no contact", [](TfrmPrincipal& f) { f.txtContato->clear(); }, "O campo \"Contato\" deve ser preenchido.",
         "velho"},
        {"no district", [](TfrmPrincipal& f) { f.txtBairro->clear(); }, "O campo \"Bairro\" deve ser preenchido.",
         "velho"},
        {"month 13", [](TfrmPrincipal& f) { f.cboMes->setCurrentText(QStringLiteral("13")); }, "Mês inválido.",
         "velho"},
        {"month 00 reaches the library", [](TfrmPrincipal& f) { f.cboMes->setCurrentText(QStringLiteral("00")); },
         "Erro de parâmetro.", ""},
        {"next year", [](TfrmPrincipal& f) { f.txtAno->setText(QStringLiteral("2027")); }, "Ano inválido.", "velho"},
        {"port of the library", [&](TfrmPrincipal&) { ecf.falhas().codigoForcado = -5, ecf.falhas().vezesForcado = 1; },
         "Erro ao abrir a porta de comunicação.", ""},
        {"printer off", [&](TfrmPrincipal&) { ecf.falhas().desligada = true; },
         "Ocorreu um erro na abertura da porta serial|Erro de Comunicação com a impressora fiscal.", ""},
        {"no register chosen",
         [](TfrmPrincipal& f) {
             // All six boxes start ticked, so one click on each leaves no register chosen and the
             // file keeps only record 11.
             for (QCheckBox* c : {f.chk60M, f.chk60A, f.chk60D, f.chk75, f.chk60R, f.chk60I})
                 testkit::clicar(c);
         },
         "Arquivo C:\\SINTEGRA.TXT, gerado com sucesso !", "11"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        gravarArquivo(QStringLiteral("C:\\SINTEGRA.TXT"), "VELHO\r\n");
        responder->clear();
        // A new form for each case, so the changes of one case do not carry over into the next.
        TfrmPrincipal f;
        testkit::mostrar(f);
        // The contact is not filled in by the form, and without it every case would stop at that
        // refusal. It is set before preparar, so the first case can clear it again.
        f.txtContato->setText(QStringLiteral("JOAO"));
        c.preparar(f);
        testkit::clicar(f.btGerar);
        // Faults are cleared right after the attempt; a printer left switched off would spoil the
        // cases that follow.
        ecf.falhas() = devices::Falhas();
        EXPECT_EQ(texto(responder->texts()), c.mensagens);
        const QByteArray conteudo = lerArquivo(QStringLiteral("C:\\SINTEGRA.TXT"));
        // Made a std::string so that the comparisons below look at the text and not at the
        // pointer.
        const std::string arquivo = c.arquivo;
        if (arquivo == "velho")
            EXPECT_EQ(conteudo, QByteArray("VELHO\r\n"));
        else if (arquivo.empty())
            EXPECT_TRUE(conteudo.isEmpty()); // the stale file never survives a generation
        else
            EXPECT_EQ(tipos(registros(conteudo)).toStdString(), arquivo);
    }
}

TEST_F(ExportacoesECFTest, DarumaRegistersFollowTheBematechEntryOnADarumaPrinter)
{
    configurarModelo('4');
    diaComCupom();
    responder->clear();
    int janelas = 0;
    // The handlers answer the dialogs in the order they are registered. This first one only leaves
    // the Bematech window, after which the Daruma one must open.
    responder->onDialog([&](QDialog& janela) {
        ++janelas;
        testkit::mostrar(janela);
        testkit::clicar(janela, QStringLiteral("Sair"));
        return int(QDialog::Rejected);
    });
    responder->onDialog([&](QDialog& janela) {
        auto& f = dynamic_cast<T_frmSintegra_Daruma&>(janela);
        ++janelas;
        testkit::mostrar(f);
        // Both dates start at the current day, 10/12/26, written as six digits.
        EXPECT_EQ(f.txtInicio->text() + f.txtFim->text(), QStringLiteral("101226101226"));
        EXPECT_EQ(f.txtMunicipio->text() + f.txtTelefone->text(), QStringLiteral("SAO PAULO33334444"));
        EXPECT_EQ(f.txtConvenio->text() + f.txtNatureza->text() + f.txtFinalidade->text(), QStringLiteral("331"));
        testkit::clicar(f.btExportar);
        // Forces a single failure on the second export. The first one shows no message, so the
        // text of this code is the only one expected at the end.
        impressora('4').falhas().codigoForcado = -27;
        impressora('4').falhas().vezesForcado = 1;
        testkit::clicar(f.btExportar);
        testkit::clicar(f.btFechar);
        return int(QDialog::Rejected);
    });
    T_FrmMenuECF menu;
    testkit::mostrar(menu);
    testkit::escolherNoMenu(menu.txECFExportar, QStringLiteral("Exportar para o Sintegra Bematech"));
    // Both windows must have appeared; a handler that never ran would otherwise leave its checks
    // unnoticed.
    EXPECT_EQ(janelas, 2);
    // Read after the failed second export: the registers must still be in the file.
    const QStringList l = registros(lerArquivo(QStringLiteral("C:\\Daruma\\Sintegra.txt")));
    // Register 75 is present here because nothing was unticked on this form.
    EXPECT_EQ(tipos(l).toStdString(), "11 60M 60A 60D 60I 60R 75");
    EXPECT_EQ(texto(responder->texts()), fiscal::textoRetornoDaruma(-27).toStdString());
}

TEST_F(ExportacoesECFTest, MfdDownloadByCouponNumbersFromTheMenu)
{
    configurarModelo('1');
    diaComCupom();
    responder->clear();
    responder->onDialog([&](QDialog& janela) {
        auto& f = dynamic_cast<T_frmMfdEcf&>(janela);
        testkit::mostrar(f);
        EXPECT_TRUE(f.rbData->isChecked());
        testkit::clicar(f.rbCOO);
        testkit::clicarEm(f.txtCOOInicial);
        // Selects what the field already holds, so the digits typed next replace it.
        testkit::tecla(Qt::Key_A, Qt::ControlModifier);
        // Enter completes the number to six digits, 1 becoming 000001, and moves on to the final
        // number, where the next keys land without a click.
        testkit::digitarEnter(QStringLiteral("1"));
        EXPECT_EQ(f.txtCOOInicial->text(), QStringLiteral("000001"));
        testkit::tecla(Qt::Key_A, Qt::ControlModifier);
        testkit::digitar(QStringLiteral("12"));
        // The click takes the focus from the final number, which is what completes 12 to 000012;
        // the value is therefore checked only afterwards.
        testkit::clicar(f.btGerar);
        EXPECT_EQ(f.txtCOOFinal->text(), QStringLiteral("000012"));
        testkit::clicar(f.btFechar);
        return int(QDialog::Rejected);
    });
    T_FrmMenuECF menu;
    testkit::mostrar(menu);
    testkit::escolherNoMenu(menu.txECFExportar, QStringLiteral("Download MFD"));
    EXPECT_EQ(texto(responder->texts()), "Arquivo bematech salvo em 'C:\\VORUDAVARA\\RETORNO.MFD'");
    // The range 1 to 12 goes past the last document issued, and the download still has to bring
    // the coupon.
    EXPECT_TRUE(lerArquivo(QStringLiteral("C:\\VORUDAVARA\\RETORNO.MFD")).contains("ARROZ 5KG"));
}

TEST_F(ExportacoesECFTest, FiscalMemoryReadingOfEachModelOnTheTapeOrIntoItsFile)
{
    // The same reading is run for each model, on paper and into a file; the file name and the
    // message differ from model to model.
    struct Caso {
        char modelo;
        bool arquivo;
        const char* nome;     // the file written ("" on the tape)
        const char* mensagem; // the message shown
    };
    // Model 5 appears only with the box ticked and an empty name: its reading goes to the tape
    // even when a file is asked for.
    const Caso casos[] = {
        {'1', false, "", ""},
        {'1', true, "c:\\RETORNO.TXT", "Arquivo gravado em c:\\RETORNO.TXT criado com sucesso ! !"},
        {'3', false, "", ""},
        {'3', true, "c:\\IMPRESSAO.TXT", "Arquivo gravado em c:\\IMPRESSAO.TXT criado com sucesso ! !"},
        {'4', false, "", ""},
        {'4', true, "c:\\RETORNO.TXT", "Arquivo gravado em c:\\RETORNO.TXT criado com sucesso ! !"},
        {'5', true, "", ""},
        {'6', false, "", ""},
        {'6', true, "c:\\vorudavara\\tolv.net\\memfiscal.txt",
         "Arquivo criado em: \n\rc:\\vorudavara\\tolv.net\\memfiscal.txt"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(1, c.modelo) + (c.arquivo ? " into a file" : " on the tape"));
        configurarModelo(c.modelo);
        devices::SimulatedFiscalPrinter& ecf = impressora(c.modelo);
        AbrirPortaECF();
        // Puts one reduction into the fiscal memory, so the reading has an entry to show: CRZ 0001
        // of 10/12/2026.
        ReducaoZECF();
        FecharPortaECF();
        // Forgets what the reduction printed, so a heading found on the tape later can come only
        // from this reading.
        ecf.limparTapeEmMemoria();
        // Models 1 and 4 write the same RETORNO.TXT, so a file left by an earlier case could pass
        // for the current one.
        for (const char* f : {"c:\\RETORNO.TXT", "c:\\IMPRESSAO.TXT", "c:\\vorudavara\\tolv.net\\memfiscal.txt"})
            QFile::remove(paths::map(QLatin1String(f)));
        responder->clear();
        T_FrmMenuECF menu;
        testkit::mostrar(menu);
        testkit::escolherNoMenu(menu.txECFExportar, QStringLiteral("Memória Fiscal"));
        // The panel opens with the cursor in the first date, which is why the digits below are
        // typed without a click.
        EXPECT_EQ(testkit::focado(), menu.txtDataInicialMF);
        testkit::digitar(QStringLiteral("01122026"));
        testkit::clicarEm(menu.txtDataFinalMF);
        testkit::digitar(QStringLiteral("31122026"));
        if (c.arquivo)
            testkit::clicar(menu.chkGravarArquivo);
        testkit::clicar(menu.btOkMF);
        EXPECT_FALSE(menu.pnlMemoriaFiscal->isVisible());
        EXPECT_EQ(texto(responder->texts()), c.mensagem);
        // Wrapped in a QByteArray to test the text, since c.nome is a plain pointer. An empty name
        // means the reading is looked for on the tape.
        if (QByteArray(c.nome).isEmpty()) {
            EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("LEITURA DA MEMÓRIA FISCAL")))
                << ecf.tapeText().toStdString();
        } else {
            // The file spells MEMORIA without the accent the tape has, so the two branches look
            // for different headings.
            const QString lido = textfiles::fromCp1252(lerArquivo(QLatin1String(c.nome)));
            EXPECT_TRUE(lido.contains(QStringLiteral("LEITURA DA MEMORIA FISCAL"))) << lido.toStdString();
            EXPECT_TRUE(lido.contains(QStringLiteral("10/12/2026 CRZ:0001"))) << lido.toStdString();
        }
        EXPECT_TRUE(menu.isVisible()); // the menu stays open
    }
}

TEST_F(ExportacoesECFTest, AReadingTheLibraryRefusesIsNeverReportedAsWritten)
{
    for (char modelo : {'1', '4'}) {
        SCOPED_TRACE(std::string(1, modelo));
        configurarModelo(modelo);
        devices::SimulatedFiscalPrinter& ecf = impressora(modelo);
        // Removed beforehand, so that finding the file later would mean this reading had created
        // it.
        QFile::remove(paths::map(QStringLiteral("c:\\RETORNO.TXT")));
        // The library refuses once with code -2; no file may appear and the result must not be ok.
        ecf.falhas().codigoForcado = -2;
        ecf.falhas().vezesForcado = 1;
        responder->clear();
        // Called directly rather than through the menu, so the result and its notices can be
        // examined one by one.
        const fiscal::Retorno r = fiscal::leituraMemoriaFiscal(fiscal::impressoraAtual(), QStringLiteral("01/12/2026"),
                                                               QStringLiteral("31/12/2026"), true, true);
        EXPECT_FALSE(r.ok);
        QStringList avisos;
        for (const fiscal::Aviso& a : r.avisos)
            avisos << a.texto;
        // The refusal may bring other notices first; the one about the missing file has to be the
        // last.
        EXPECT_EQ(avisos.back().toStdString(), "A leitura da memória fiscal não foi gravada em c:\\RETORNO.TXT.");
        EXPECT_FALSE(QFile::exists(paths::map(QStringLiteral("c:\\RETORNO.TXT"))));
    }
    // Model "2" reads nothing and keeps the panel open.
    configurarModelo('2');
    // Cleared again, because the check at the end expects complete silence from model 2.
    responder->clear();
    T_FrmMenuECF menu;
    testkit::mostrar(menu);
    testkit::escolherNoMenu(menu.txECFExportar, QStringLiteral("Memória Fiscal"));
    testkit::clicar(menu.btOkMF);
    EXPECT_TRUE(menu.pnlMemoriaFiscal->isVisible());
    EXPECT_TRUE(responder->texts().isEmpty());
}

} // namespace fiscaltest
