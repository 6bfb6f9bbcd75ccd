// Form letters: the templates window and the letters window driven by keys and clicks from the
// customer list, the placeholders, the letters' pages on the text printer and in high quality, the
// interest refresh and the letter counters.

#include "Fixture.h"
#include "core/Relogio.h"
#include "customers/Cartas.h"
#include "customers/screens/ImpressaoCartas.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_frmMala.h"
#include "customers/screens/T_frmMalaDireta.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <atomic>

using namespace clientes;
using namespace clientes_teste;
using namespace testkit;

namespace cartas_teste {

// Drives the letter code at three levels: small text functions, the letter builder with its two
// renderers, and the real windows worked by mouse and keys. SetUp lays down one branch address,
// the interest rates, a fixed clock and three customers whose data differ on purpose, and the
// tests add templates and instalments to them. In the window tests the customer list is filtered
// first, its "Mala direta..." button opens the letters window, and the preview gives the printed
// pages. Other tests call montarCartas and pass its result to cartasTexto or cartasAltaQualidade,
// checking lines and positions.
class Cartas : public ClientesTeste {
protected:
    // Order matters here: tables and parameters are put in place first, then the clock is fixed,
    // then the customers are created.
    void SetUp() override
    {
        ClientesTeste::SetUp();
        testkit::clearTables({"crmovclientes", "maladireta"});
        // There is no where clause, so each branch row gets this address. The expected page heads
        // rely on these values, and a test that needs another city updates the table again.
        c.exec(QStringLiteral("update filiais set fantasia='LOJA MODELO', endereco='AV BOA VIAGEM 100', "
                              "bairro='PINA', cidade='RECIFE', estado='PE', cep='51011-000', telefone1='8133330000', "
                              "cnpj='11.222.333/0001-81', nomeCobranca='COBRANCA LTDA'"));
        // One percent a day is the rate behind the worked interest in
        // CobrancaComExtratoEProtocoloPelaLista. lerParametros comes after the update so that the
        // parameters are read with these values.
        c.exec(QStringLiteral("update configfinanc set fatjurdia=1, fatnrdias=5"));
        lerParametros();
        // Fixes the program's clock only; the database goes on with its own current_date. Expected
        // texts with 14/12/2026 come from here, while tests on overdue days build their dates in
        // SQL.
        relogio::fixarAgora(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        // Ana (7 December) and Bruno (3 December) fall in a December birthday filter and Carla (20
        // June) does not. A filter from the 5th to the 10th leaves Ana alone.
        ana = cliente({{"nome", "ANA MARIA"}, {"codigofilial", "00001"}, {"nascimento", QDate(1980, 12, 7)},
                       {"endereco", "RUA A"}, {"numero", "10"}, {"bairro", "CENTRO"}, {"cidade", "RECIFE"},
                       {"estado", "PE"}, {"cep", "50000-000"}, {"situacao", "LIBERADO"}, {"ativo", "S"}});
        // Bruno carries the special cases: a comma right after the first name, a nickname that
        // adds a line to the recipient block, and a note that must show up in the protocol.
        bruno = cliente({{"nome", "BRUNO, O VELHO"}, {"codigofilial", "00001"}, {"nascimento", QDate(1970, 12, 3)},
                         {"apelido", "BRU"}, {"endereco", "RUA B"}, {"numero", "20"}, {"cidade", "OLINDA"},
                         {"estado", "PE"}, {"situacao", "LIBERADO"}, {"observacao", "LIGAR ANTES"}, {"ativo", "S"}});
        carla = cliente({{"nome", "CARLA"}, {"codigofilial", "00001"}, {"nascimento", QDate(1991, 6, 20)},
                         {"ativo", "S"}});
    }
    // Passes an invalid date-time so that the instant fixed in SetUp does not stay in force for
    // tests that run later.
    void TearDown() override { relogio::fixarAgora(QDateTime()); }
    // Stores a template for branch 00001 without going through the window. The id returned is what
    // itemModeloCarta needs to find the same template in the combo box.
    qint64 modelo(const QString& desc, const QString& titulo, const QString& texto, const QString& rodape)
    {
        return incluirModeloCarta(c, {0, desc, titulo, texto, rodape}, QStringLiteral("00001"));
    }
    // Inserts an instalment whose interest date equals its due date and whose current value equals
    // its original value. Amounts are passed as text, and the defaults give no interest and branch
    // 00001; name another branch to test what the filter leaves out.
    void parcela(qint64 codigo, const QString& doc, const QDate& venc, const char* valor, const char* juros = "0",
                 const char* acumulado = "0", const char* filial = "00001")
    {
        c.exec(QStringLiteral("insert into crmovclientes (codigo, codigofilial, documento, nrparcela, vencimento, "
                              "datacalcjuros, valor, valoratual, vrjuros, jurosacumulado) "
                              "values (:c, :f, :d, '1/1', :v, :v, :valor, :valor, :j, :a)"),
               {{"c", codigo}, {"f", filial}, {"d", doc}, {"v", venc}, {"valor", valor}, {"j", juros},
                {"a", acumulado}});
    }
    // Customers of branch 00001 filtered as delinquents with 30 days, for tests that skip the list
    // window.
    static FiltroClientes devedores()
    {
        FiltroClientes f;
        f.tipo = FiltroClientes::Tipo::Inadimplentes;
        f.dias = 30;
        f.filial = QStringLiteral("00001");
        return f;
    }
    // The list filtered by clicks to the branch's birthdays between two dates, then its tools page.
    static void filtrarAniversariantes(T_FrmClientes& lista, const QString& de, const QString& ate)
    {
        // The filter controls sit on the "Filtragem" page, so it is opened before anything is
        // clicked. The last step moves to "Ferramentas", where the caller can click btMala.
        escolherAba(lista.MenuCli, QStringLiteral("Filtragem"));
        clicar(lista.tipos[1]);
        // The click goes to the line edit inside the date field so that the typed date lands
        // there.
        clicarEm(lista.dataI->findChild<QLineEdit*>());
        digitar(de);
        clicarEm(lista.dataF->findChild<QLineEdit*>());
        digitar(ate);
        clicarEm(lista.cboFilial);
        escolherComMouse(lista.cboFilial, QStringLiteral("00001"));
        clicar(lista.btFiltrar);
        escolherAba(lista.MenuCli, QStringLiteral("Ferramentas"));
    }
    // The text pages of the letters' preview, each page's lines joined.
    static QStringList paginasDaPrevia(QDialog& previa)
    {
        QStringList paginas;
        // The cast is to a reference, so a dialog of another class throws std::bad_cast here
        // instead of giving an empty list that could be mistaken for a letter without pages.
        for (const QStringList& pg : dynamic_cast<report::PreviewWindow&>(previa).document().textPages)
            paginas << pg.join(u'\n');
        return paginas;
    }
    // The birthday letters of template `inc` printed from the list filtered between two dates, chosen
    // and printed by clicks in the letters window: the preview's text pages.
    QStringList imprimirAniversarios(Responder& r, qint64 inc, const QString& de, const QString& ate)
    {
        // Filled by the preview's handler through a reference, and complete once the click on
        // btMala at the end has returned.
        QStringList paginas;
        T_FrmClientes lista;
        mostrar(lista);
        filtrarAniversariantes(lista, de, ate);
        // Both handlers are registered before the click that opens the windows, in the order in
        // which the windows appear: letters window, then preview.
        r.onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_frmMala&>(d);
            mostrar(f);
            clicarEm(f.cboModelo);
            escolherComMouse(f.cboModelo, itemModeloCarta(inc, QStringLiteral("ANIVERSARIO")));
            clicar(f.btImprimir);
            return 0;
        });
        r.onDialog([&](QDialog& d) {
            paginas += paginasDaPrevia(d);
            return 0;
        });
        clicar(lista.btMala);
        return paginas;
    }
    // Customer codes filled in by SetUp. They are compared with the code printed before the
    // recipient's name, so they are never written as literals.
    qint64 ana = 0, bruno = 0, carla = 0;
};

// Checks the text functions alone, with no window and no printing, so a failure here explains
// wrong letters in the tests below.
TEST_F(Cartas, PrimeiroNomeEMarcadores)
{
    // The name is cut at the first space, comma, period, parenthesis or line break. A leading
    // space therefore gives an empty word (" ANA" gives ""), since nothing stands before the first
    // separator.
    const std::vector<std::pair<QString, QString>> nomes = {
        {"MARIA DA SILVA", "MARIA"}, {" ANA", ""},       {"JOAO", "JOAO"},       {"JOSE, DA SILVA", "JOSE"},
        {"PEDRO.", "PEDRO"},         {"ANA(X)", "ANA"},  {"RITA\r\nX", "RITA"},   {"", ""}};
    for (const auto& [nome, primeiro] : nomes)
        EXPECT_EQ(PrimeiraPalavra(nome), primeiro) << nome.toStdString();
    // The rodape flag picks the function: comData for a footer, comNome for a title or body. Each
    // one replaces its own marker and leaves the other as typed, so "%d" stays in a title and "%n"
    // stays in a footer.
    const struct {
        QString texto, esperado;
        bool rodape;
    } casos[] = {
        {"Feliz aniversário, %n!", "Feliz aniversário, MARIA!", false},
        {"%d continua no título", "%d continua no título", false},
        {"%n e %n", "MARIA e MARIA", false},
        {"%n fica no rodapé, %d", "%n fica no rodapé, RECIFE,  07/12/2026", true},
    };
    for (const auto& k : casos)
        EXPECT_EQ(k.rodape ? comData(k.texto, dataRodapeAniversario("RECIFE", QDate(1980, 12, 7), 2026))
                           : comNome(k.texto, QStringLiteral("MARIA")),
                  k.esperado);
    // Day and month come from the birth date and the year from the last argument: 7 March 1980
    // with 2026 gives 07/03/2026. Two spaces follow the comma after the city.
    EXPECT_EQ(dataRodapeAniversario("RECIFE", QDate(1980, 3, 7), 2026), QStringLiteral("RECIFE,  07/03/2026"));
    EXPECT_EQ(dataRodapePadrao("RECIFE", QDate(2026, 12, 14)), QStringLiteral("RECIFE,  14/12/2026"));
    // A branch without a city: the date alone, no leading comma.
    EXPECT_EQ(dataRodapePadrao("", QDate(2026, 12, 14)), QStringLiteral("14/12/2026"));
    // A city made of a blank counts as no city.
    EXPECT_EQ(dataRodapeAniversario(" ", QDate(1980, 3, 7), 2026), QStringLiteral("07/03/2026"));
    // A city and its state with what is there, never a lone "-".
    const struct {
        const char *cidade, *estado, *impresso;
    } lugares[] = {{"RECIFE", "PE", "RECIFE-PE"}, {"RECIFE", "", "RECIFE"}, {"", "PE", "PE"}, {"", "", ""}};
    for (const auto& l : lugares)
        EXPECT_EQ(cidadeComEstado(QString::fromLatin1(l.cidade), QString::fromLatin1(l.estado)),
                  QString::fromLatin1(l.impresso));
    // The id is padded to three digits so that short ones line up in the combo box; a longer id
    // such as 1234 is printed whole.
    EXPECT_EQ(itemModeloCarta(7, "X"), QStringLiteral("007 | X"));
    EXPECT_EQ(itemModeloCarta(1234, "X"), QStringLiteral("1234 | X"));
}

// The template window says what each placeholder puts into the letter: "%n" the first name.
TEST_F(Cartas, DicasDosMarcadores)
{
    // The right is granted before the window is built. Without it "Nova" is disabled, as
    // SemDireitoSoOlhaOsModelos shows.
    direito("rotcontratos");
    T_frmMalaDireta f;
    mostrar(f);
    clicar(f, QStringLiteral("Nova"));
    EXPECT_TRUE(f.lblDicaNome->isVisible());
    // The hint is compared whole, including its line break, and its example agrees with what
    // PrimeiroNomeEMarcadores checks for "MARIA DA SILVA".
    EXPECT_EQ(f.lblDicaNome->text(), QStringLiteral("%n  coloca o primeiro nome do cliente (a primeira palavra do\n"
                                                    "nome: \"MARIA\" de \"MARIA DA SILVA\") no texto ou no título"));
    EXPECT_TRUE(f.lblDicaData->text().startsWith(QStringLiteral("%d  coloca a data com o nome da cidade da filial")));
}

// A new user writes two templates with keys, changes one and refuses to delete it; the text keeps its
// apostrophes and backslashes as typed.
TEST_F(Cartas, ModelosEscritosPeloTeclado)
{
    direito("rotcontratos");
    Responder r;
    T_frmMalaDireta f;
    mostrar(f);
    clicar(f, QStringLiteral("Nova"));
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Novo modelo de carta"));
    // The test types without clicking into fields, so each focus check also proves that the next
    // keys reach the intended one.
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDesc"));
    // No description: refused.
    clicar(f.btSalvar);
    EXPECT_EQ(r.lastText(), QStringLiteral("É necessário uma descrição para identificar a carta !"));
    // After the refusal the focus returns to the description, which is why the typing can go
    // straight on.
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDesc"));
    digitar(QStringLiteral("ANIVERSARIO"));
    tecla(Qt::Key_Tab);
    digitar(QStringLiteral("Feliz aniversário, %n!"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado(), QStringLiteral("texto"));
    // In the C++ source "\\" is one backslash. Together with the apostrophe it would come out
    // changed if the text were put into the SQL statement without being bound or escaped.
    digitar(QStringLiteral("Querido %n, it's a \\o/ day"));
    tecla(Qt::Key_Return);
    digitar(QStringLiteral("Abraços"));
    // Tab has to leave the multi-line editor; were it typed into the text, the footer would never
    // get the focus and the saved body would hold a tab.
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado(), QStringLiteral("rodape"));
    digitar(QStringLiteral("%d"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado(), QStringLiteral("btSalvar"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.lastText(), QStringLiteral("Carta 'ANIVERSARIO'cadastrada com sucesso!"));
    // One string covers the whole row. The date comparison adds the final 1, and as concat_ws
    // skips nulls, an unset date would drop that part and fail the test. The single list entry
    // also proves that the refused attempt stored nothing.
    EXPECT_EQ(linhas(QStringLiteral("select concat_ws('|', descricao, titulo, texto, rodape, codigofilial, "
                                    "data = current_date) from maladireta")),
              QStringList{"ANIVERSARIO|Feliz aniversário, %n!|Querido %n, it's a \\o/ day\nAbraços|%d|00001|1"});
    // The panel stays open and empty for the next one.
    EXPECT_TRUE(f.pnlCadastro->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDesc"));
    EXPECT_TRUE(f.texto->toPlainText().isEmpty());
    // The description is the only field filled in, so this also shows that title, text and footer
    // may be empty.
    digitar(QStringLiteral("CONVITE"));
    clicar(f.btSalvar);
    // The grid is reloaded by the save itself, with the panel still open.
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 2);

    // A change of the first one, through the panel's own "Alterar".
    clicar(f.btCancelaCad);
    clicarEm(f.DBGrid1);
    // Row 0 holds the first template written, the one whose special characters must come back from
    // the database unchanged.
    f.DBGrid1->selectRow(0);
    clicar(f.btAlterar);
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Alterando carta"));
    EXPECT_EQ(f.txtDesc->text(), QStringLiteral("ANIVERSARIO"));
    EXPECT_EQ(f.texto->toPlainText(), QStringLiteral("Querido %n, it's a \\o/ day\nAbraços"));
    // End puts the cursor after the loaded description, so the year is appended rather than typed
    // over it.
    tecla(Qt::Key_End);
    digitar(QStringLiteral(" 2027"));
    clicar(f.btAlterarCont);
    EXPECT_EQ(r.lastText(), QStringLiteral("Carta 'ANIVERSARIO 2027' alterada!"));
    // Saving a change closes the panel, whereas saving a new template leaves it open for another.
    EXPECT_FALSE(f.pnlCadastro->isVisible());
    // Ordering by inc gives the order of creation, so the changed row must have kept its id
    // instead of being written anew.
    EXPECT_EQ(linhas(QStringLiteral("select descricao from maladireta order by inc")),
              (QStringList{"ANIVERSARIO 2027", "CONVITE"}));

    // Deleting asks first; "Não" keeps it.
    r.answer(false);
    clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Deseja excluir a carta  'ANIVERSARIO 2027' ?"));
    EXPECT_EQ(s(QStringLiteral("select count(*) from maladireta")), QStringLiteral("2"));
    // The selection survives the refusal, so the second click on "Excluir" acts on the same
    // template and leaves CONVITE.
    r.answer(true);
    clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(linhas(QStringLiteral("select descricao from maladireta")), QStringList{"CONVITE"});
}

// No right is granted here. The template is inserted directly, since the window's own "Nova" would
// be disabled; the list still shows it and closing remains possible.
TEST_F(Cartas, SemDireitoSoOlhaOsModelos)
{
    modelo("X", "", "texto", "");
    T_frmMalaDireta f;
    mostrar(f);
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);
    for (QPushButton* b : {f.btNovo, f.btAlterar, f.btExcluir})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(f.btFechar->isEnabled());
}

// This month's birthdays filtered in the list, the letters printed on the text printer from the list's
// "Mala direta...": the window stays open for a reprint; the footer dates each customer's birthday.
TEST_F(Cartas, AniversariantesNaImpressoraDeTextoPelaLista)
{
    const qint64 inc = modelo("ANIVERSARIO", "Feliz aniversário, %n!", "Querido %n,\nparabéns.", "%d");
    Responder r;
    QStringList paginas;
    T_FrmClientes lista;
    mostrar(lista);
    filtrarAniversariantes(lista, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    // Noted inside the handler because the window is gone by the time the click on btMala returns.
    bool aberta = false;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmMala&>(d);
        mostrar(f);
        EXPECT_EQ(f.TipoMala, QStringLiteral("aniversariantes"));
        // Printing waits for a template, and none is chosen when the window opens. The same button
        // is checked again after the choice.
        EXPECT_FALSE(f.btImprimir->isEnabled());
        // Collection letters need the delinquents filter.
        clicar(f.rdCobranca);
        EXPECT_TRUE(r.lastText().startsWith(QStringLiteral("Para enviar cartas de cobrança para clientes")))
            << r.texts().join(u'|').toStdString();
        // The refused click must fall back to the birthday option, or the window would stay on a
        // type that the filter cannot supply.
        EXPECT_TRUE(f.rdAniversario->isChecked());
        EXPECT_FALSE(f.chkExtrato->isEnabled());
        clicarEm(f.cboModelo);
        escolherComMouse(f.cboModelo, itemModeloCarta(inc, QStringLiteral("ANIVERSARIO")));
        EXPECT_TRUE(f.btImprimir->isEnabled());
        // The window shows the template as written, with "%n" in place; names are put in when the
        // letters are built.
        EXPECT_EQ(f.memotexto->toPlainText(), QStringLiteral("Querido %n,\nparabéns."));
        clicar(f.btImprimir);
        // A visible window with result 0 has not been accepted or closed by the print button. It
        // is read before the handler returns, which ends the dialog.
        aberta = f.isVisible() && f.result() == 0;
        return 0;
    });
    r.onDialog([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Prévia -  Mala Direta"));
        paginas += paginasDaPrevia(d);
        return 0;
    });
    clicar(lista.btMala);
    EXPECT_TRUE(aberta);
    // One page per customer: Ana and Bruno have December birthdays, Carla does not.
    ASSERT_EQ(paginas.size(), 2);
    // Indexes count from 0, so p1[6] is the seventh printed line. They are fixed by the page
    // layout: a line added above the body shifts the expectations below it.
    const QStringList p1 = paginas[0].split(u'\n');
    // Page head, recipient, title, body, blank line, footer with this year's birthday.
    EXPECT_EQ(p1[1], QStringLiteral(" LOJA MODELO"));
    // The sender's address and today's date share a line, and the date is the one fixed in SetUp.
    EXPECT_TRUE(p1[2].startsWith(QStringLiteral(" AV BOA VIAGEM 100")));
    EXPECT_TRUE(p1[2].endsWith(QStringLiteral("14/12/2026")));
    EXPECT_EQ(p1[3].trimmed(), QStringLiteral("PINA RECIFE-PE"));
    EXPECT_EQ(p1[4].trimmed(), QStringLiteral("CEP:51011-000 Telefone: 8133330000"));
    EXPECT_EQ(p1[6], QString(19, u' ') + QStringLiteral("Destinatario: %1-ANA MARIA").arg(ana));
    EXPECT_EQ(p1[7].trimmed(), QStringLiteral("Endereco: RUA A N.º 10")) << paginas[0].toStdString();
    EXPECT_EQ(p1[10].trimmed(), QStringLiteral("CEP: 50000-000"));
    // The text printer gets letters without accents, so "aniversário" in the template is expected
    // as "aniversario". The title is indented nine columns and the body four.
    EXPECT_EQ(p1[16], QStringLiteral("         Feliz aniversario, ANA!"));
    EXPECT_EQ(p1[19], QStringLiteral("    Querido ANA,"));
    EXPECT_EQ(p1[20], QStringLiteral("    parabens."));
    EXPECT_EQ(p1[21], QString());
    EXPECT_EQ(p1[22], QStringLiteral("    RECIFE,  07/12/2026"));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Querido BRUNO,")));
    // Bruno's footer has his own day, 3 December, with the current year, which shows that the date
    // is worked out for each letter.
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("RECIFE,  03/12/2026")));
    // The list keeps its filter: the same letters can be printed again.
    EXPECT_TRUE(lista.filtroAtual.has_value());
    // Birthday letters leave the counters alone; CobrancaComExtratoEProtocoloPelaLista shows the
    // collection letters that advance them.
    EXPECT_EQ(s(QStringLiteral("select sum(ncartas) from clientes")), QStringLiteral("0"));
}

// A body line typed longer than the page goes on in the lines below it, on the text printer (column 5 to
// 80) and in high quality (2.5 cm from each edge): nothing of it is lost past the right margin.
TEST_F(Cartas, CorpoLongoQuebradoNasDuasQualidades)
{
    // Long enough to need a second line in both outputs, with "%n" past the break on the text
    // printer, so the name must be in place before the text is wrapped.
    const QString longa = QStringLiteral("Nesta semana do seu aniversário a LOJA MODELO preparou uma surpresa para "
                                         "você, %n: venha à loja com este convite e retire seu brinde.");
    const qint64 inc = modelo("ANIVERSARIO", "Feliz aniversário, %n!", QStringLiteral("Querido %n,\n") + longa, "%d");
    Responder r;
    const QStringList paginas =
        imprimirAniversarios(r, inc, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    ASSERT_EQ(paginas.size(), 2);
    const QStringList p1 = paginas[0].split(u'\n');
    EXPECT_EQ(p1[19], QStringLiteral("    Querido ANA,"));
    // Four blanks and 72 characters make 76 columns. The next word, "voce,", would need a blank
    // and five more, 82 in all, so it moves to the next line.
    EXPECT_EQ(p1[20], QStringLiteral("    Nesta semana do seu aniversario a LOJA MODELO preparou uma surpresa para"));
    EXPECT_EQ(p1[21], QStringLiteral("    voce, ANA: venha a loja com este convite e retire seu brinde."));
    EXPECT_EQ(p1[22], QString());
    for (const QString& linha : p1)
        EXPECT_LE(linha.size(), 80) << linha.toStdString();

    FiltroClientes f;
    f.tipo = FiltroClientes::Tipo::Aniversariantes;
    f.dataI = QDate(2026, 12, 1);
    f.dataF = QDate(2026, 12, 31);
    f.filial = QStringLiteral("00001");
    // This template has no greeting line, so the body found in the high-quality page is the long
    // sentence alone.
    const ModeloCarta m{0, "A", "Parabéns, %n!", longa, "%d"};
    const clientes::Cartas cartas = montarCartas(c, f, m, OpcoesCarta{}, QDate(2026, 12, 14));
    const report::Document d =
        cartasAltaQualidade(cartas, c.select(QStringLiteral("select * from filiais")), LayoutCarta{}, QByteArray());
    QStringList corpo;
    // Texts that start 2.5 cm from the left edge are the body lines and, last, the footer. The
    // small tolerance allows for rounding in the conversion from centimetres to points.
    for (const report::Op& op : d.pages[0].ops)
        if (const auto* tx = std::get_if<report::TextOp>(&op); tx && std::abs(tx->x - report::cm(2.5)) < 1e-6) {
            corpo << tx->text;
            // The page is 21 cm wide, so a margin of 2.5 cm puts the right limit at 18.5 cm. The
            // width is measured with the font of the text itself.
            EXPECT_LE((tx->x + report::textWidth(tx->text, tx->font)) / report::PointsPerCm, 18.5)
                << tx->text.toStdString();
        }
    // At least two body lines and the footer; fewer would mean that the sentence was not broken at
    // all.
    ASSERT_GE(corpo.size(), 3);
    // The last entry, the footer, is left out. Joining the others with a blank must give back the
    // whole sentence, which proves that the breaks fall between words and drop none. Accents are
    // kept in this output.
    EXPECT_EQ(corpo.mid(0, corpo.size() - 1).join(u' '), QString(longa).replace(QStringLiteral("%n"), QStringLiteral("ANA")));
}

// A new shop whose branch has no city yet, and a customer without one: the sender's and the recipient's
// city lines print nothing where the city and state are missing (no lone "-"), "%d" is the date alone.
TEST_F(Cartas, SemCidadeNaFilialNemNoCliente)
{
    c.exec(QStringLiteral("update filiais set cidade='', estado=''"));
    c.exec(QStringLiteral("update clientes set cidade='', estado='' where codigo=:c"), {{"c", ana}});
    // A one-line body, so the footer is expected at index 21, one line higher than with the
    // two-line template of the first birthday test.
    const qint64 inc = modelo("ANIVERSARIO", "Feliz aniversário, %n!", "Querido %n,", "%d");
    Responder r;
    const QStringList paginas =
        imprimirAniversarios(r, inc, QStringLiteral("05/12/2026"), QStringLiteral("10/12/2026"));
    ASSERT_EQ(paginas.size(), 1) << r.texts().join(u'|').toStdString();
    const QStringList p1 = paginas[0].split(u'\n');
    EXPECT_EQ(p1[3].trimmed(), QStringLiteral("PINA"));
    // The label stays even with nothing to put after it, so the lines below keep their places.
    EXPECT_EQ(p1[9].trimmed(), QStringLiteral("Cidade:"));
    EXPECT_EQ(p1[21], QStringLiteral("    07/12/2026"));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral(" -\n"))) << paginas[0].toStdString();
}

// Delinquents filtered in the list, collection letters with statement and protocol from "Mala direta...":
// the branch's interest refreshed first, the counters advanced once for the customers who got a letter,
// the window closed and the list's filter used up. A second run the same day changes no counter.
TEST_F(Cartas, CobrancaComExtratoEProtocoloPelaLista)
{
    const qint64 inc = modelo("COBRANCA", "Aviso de débito", "Prezado %n,\nconsta débito em aberto.", "%d");
    // Overdue 40 days, interest counted from 10 days ago: 1 % a day on 100.00 gives 10.00.
    c.exec(QStringLiteral("insert into crmovclientes (codigo, codigofilial, documento, nrparcela, vencimento, "
                          "datacalcjuros, valor, valoratual, vrjuros, jurosacumulado) values "
                          "(:c, '00001', 100, '1/2', current_date - interval 40 day, current_date - interval 10 day, "
                          "100, 100, 0, 10)"),
           {{"c", bruno}});
    // A counter of 2 and no last date make the first run visible: it must leave 3 and today's
    // date.
    c.exec(QStringLiteral("update clientes set ncartas = 2, dataultcarta = null where codigo = :c"), {{"c", bruno}});
    Responder r;
    T_FrmClientes lista;
    mostrar(lista);
    // Kept as a lambda because the filter is used up by printing and has to be set again for the
    // second run.
    const auto filtrarDevedores = [&] {
        escolherAba(lista.MenuCli, QStringLiteral("Filtragem"));
        clicar(lista.tipos[3]);
        clicarEm(lista.txtDias);
        // Selects what the field already holds, so that 30 replaces it instead of being added to
        // it.
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitar(QStringLiteral("30"));
        clicarEm(lista.cboFilial);
        escolherComMouse(lista.cboFilial, QStringLiteral("00001"));
        clicar(lista.btFiltrar);
        // Bruno is the only customer with an overdue instalment, so he alone is listed.
        ASSERT_EQ(lista.DBGrid1->model()->rowCount(), 1);
        escolherAba(lista.MenuCli, QStringLiteral("Ferramentas"));
    };
    QStringList paginas;
    // Registers the handlers for the letters window and the preview anew on each call. The pages
    // are assigned, not appended, so after the second run the list holds that run's letters only.
    const auto imprimir = [&] {
        r.onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_frmMala&>(d);
            mostrar(f);
            // The type follows from the list's filter, with no click needed. The protocol box is
            // not clicked either, yet the printed page carries the protocol.
            EXPECT_TRUE(f.rdCobranca->isChecked());
            EXPECT_FALSE(f.rdAniversario->isEnabled());
            EXPECT_TRUE(f.chkProtocolo->isEnabled());
            clicar(f.chkExtrato);
            clicarEm(f.cboModelo);
            escolherComMouse(f.cboModelo, itemModeloCarta(inc, QStringLiteral("COBRANCA")));
            clicar(f.btImprimir);
            // Unlike with birthday letters, printing closes the window, which goes together with
            // the list giving up its filter.
            EXPECT_FALSE(f.isVisible());
            // Ten steps for the recipients, one per letter.
            EXPECT_EQ(f.Gauge1->maximum(), 11);
            EXPECT_EQ(f.Gauge1->value(), 11);
            // Hands on the result the window closed with. A fixed 0, as in the birthday tests,
            // would hide from the list that the letters were printed.
            return f.result();
        });
        r.onDialog([&](QDialog& d) {
            paginas = paginasDaPrevia(d);
            return 0;
        });
        clicar(lista.btMala);
    };
    filtrarDevedores();
    imprimir();
    ASSERT_EQ(paginas.size(), 1);
    const QStringList p = paginas[0].split(u'\n');
    EXPECT_EQ(p[6], QString(19, u' ') + QStringLiteral("Destinatario: %1-BRUNO, O VELHO").arg(bruno));
    // The nickname takes a line of its own here, so the address stands one line lower than on
    // Ana's page, which has none.
    EXPECT_EQ(p[7].trimmed(), QStringLiteral("Apelido : BRU"));
    EXPECT_EQ(p[8].trimmed(), QStringLiteral("Endereco: RUA B N.º20"));
    EXPECT_EQ(p[18], QStringLiteral("         Aviso de debito"));
    EXPECT_EQ(p[21], QStringLiteral("    Prezado BRUNO,"));
    // In a collection letter "%d" is the day of issue, from the fixed clock, and not the
    // customer's birthday.
    EXPECT_EQ(p[23], QStringLiteral("    RECIFE,  14/12/2026"));
    EXPECT_EQ(p[24], QStringLiteral("         Extrato"));
    EXPECT_EQ(p[26], QStringLiteral("Doc.    Parc.    Vencimento  valor     juros     Total"));
    // The instalment was dated from the database's current_date, so the expected due date is asked
    // of the database too; the fixed clock would give another day.
    const QString venc = c.scalar(QStringLiteral("select date_format(current_date - interval 40 day, '%d/%m/%Y')"))
                             .toString();
    // The value is shown without the interest already accumulated: 100 - 10 = 90. The interest is
    // the 10 accumulated plus the 10 just worked out, 20 in all, and 90 + 20 gives the 110 of the
    // last column.
    EXPECT_EQ(p[28], QStringLiteral("100     1/2    %1   90.00     20.00    110.00").arg(venc));
    EXPECT_EQ(p[30], QStringLiteral(" Totais R$..:               90.00     20.00    110.00"));
    // The note and the protocol stand at fixed lines near the foot of the page, however short the
    // statement above them is.
    EXPECT_EQ(p[50], QStringLiteral("  P.S. Caso nao esteja em debito desconsidere este comunicado."));
    EXPECT_EQ(p[51], QStringLiteral("  ") + QString(46, u'-'));
    // The origin is not the branch's fantasia, which SetUp sets to LOJA MODELO and which appears
    // in the page head.
    EXPECT_EQ(p[52], QStringLiteral("  P R O T O C O L O   00001 LOJA CENTRO"));
    EXPECT_EQ(p[53], QStringLiteral("  Origem: 00001 LOJA CENTRO"));
    EXPECT_EQ(p[54], QStringLiteral("  Cliente:%1 BRUNO, O VELHO     LIBERADO").arg(bruno));
    EXPECT_EQ(p[55], QStringLiteral("  Obs.:LIGAR ANTES"));
    EXPECT_EQ(p[58].trimmed(), QStringLiteral("/    /"));
    EXPECT_EQ(p[61], QStringLiteral("  Recebedor"));
    // Read back from the table to show that the refresh was stored: 100.00 at 1 % for 10 days
    // gives 10, corrected value 110. The 10 days run from the last interest date, not from the due
    // date 40 days ago.
    EXPECT_EQ(s(QStringLiteral("select concat(vrjuros, '|', valorcorrigido, '|', diasdecorrido) from crmovclientes")),
              QStringLiteral("10.0000|110.0000|10"));
    // A null date is turned into "-", as concat would otherwise make the whole row null. Bruno
    // goes from 2 to 3, and the two customers without a letter stay at 0.
    EXPECT_EQ(linhas(QStringLiteral("select concat(nome, '|', ncartas, '|', ifnull(dataultcarta = current_date, '-')) "
                                    "from clientes order by nome")),
              (QStringList{"ANA MARIA|0|-", "BRUNO, O VELHO|3|1", "CARLA|0|-"}));
    EXPECT_FALSE(lista.filtroAtual.has_value());
    EXPECT_TRUE(lista.MemoSql->toPlainText().isEmpty());

    // The list must be filtered again; the letters of the same day leave the counters as they are.
    r.clear();
    clicar(lista.btMala);
    EXPECT_EQ(r.lastText(), QStringLiteral("Nenhum filtro selecionado !"));
    filtrarDevedores();
    imprimir();
    EXPECT_EQ(paginas.size(), 1);
    // The first run set dataultcarta to today, so a repeat on the same day must leave the counter
    // at 3.
    EXPECT_EQ(s(QStringLiteral("select ncartas from clientes where codigo = :c"), {{"c", bruno}}), QStringLiteral("3"));
}

// A statement longer than the page goes on below a repeated heading, on the text printer and in high
// quality; the high-quality pages carry the foot with the page count and the protocol at the page's
// foot.
TEST_F(Cartas, ExtratoLongoNasDuasQualidades)
{
    // Documents 501 to 540, due from 2 January to 10 February 2026, at 10.00 each: 400.00 in total
    // and too many rows for one page.
    for (int i = 1; i <= 40; ++i)
        parcela(ana, QString::number(500 + i), QDate(2026, 1, 1).addDays(i), "10");
    // An instalment of the same customer in another branch. Its odd value of 7 would show in the
    // total if the branch filter let it through.
    parcela(ana, QStringLiteral("900"), QDate(2026, 1, 1), "7", "0", "0", "00002");
    FiltroClientes f = devedores();
    // Ana is marked in the table to match f.marcados, which is set on the next line.
    c.exec(QStringLiteral("update clientes set marcado = 'X' where codigo = :c"), {{"c", ana}});
    f.marcados = true;
    const ModeloCarta m{0, "C", "Aviso a %n", "Prezada %n,\nregularize.", "%d"};
    OpcoesCarta o;
    o.tipo = TipoCarta::Cobranca;
    o.extrato = true;
    o.cidade = QStringLiteral("RECIFE");
    const clientes::Cartas cartas = montarCartas(c, f, m, o, QDate(2026, 12, 14));
    ASSERT_EQ(cartas.cartas.size(), 1u);
    EXPECT_EQ(cartas.cartas[0].extrato.size(), 40u); // the other branch's instalment stays out
    // With "Todas" the statement lists the open instalments of every branch.
    FiltroClientes todas = f;
    todas.filial = QStringLiteral("Todas");
    EXPECT_EQ(montarCartas(c, todas, m, o, QDate(2026, 12, 14)).cartas[0].extrato.size(), 41u);
    // The layout is separate from the options used to build the letters: the statement has to be
    // asked for in both, once to load its rows and once to print them.
    LayoutCarta l;
    l.tipo = TipoCarta::Cobranca;
    l.extrato = l.protocolo = true;
    l.origem = QStringLiteral("00001 LOJA CENTRO");
    l.data = QDate(2026, 12, 14);
    l.impressao = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 5));

    // The branch data is an empty set here, so the protocol's title is expected below without a
    // branch, even though l.origem is filled in.
    const report::TextReport t = cartasTexto(cartas, DataSet(), l);
    ASSERT_EQ(t.page(), 2);
    // pageLines counts pages from 1, whereas d.pages further down counts from 0.
    const QStringList p1 = t.pageLines(1), p2 = t.pageLines(2);
    EXPECT_EQ(p1[54], QString(39, u' ') + QStringLiteral("Continua na proxima pagina..."));
    EXPECT_EQ(p2[6], QStringLiteral("Doc.    Parc.    Vencimento  valor     juros     Total"));
    EXPECT_EQ(p2[7], QString(68, u'-'));
    EXPECT_TRUE(p2[8].startsWith(QStringLiteral("5"))) << p2[8].toStdString();
    // 40 rows of 10.00 make 400.00. The interest is 0.00 although the instalments are months
    // overdue, because building the letters reads the stored interest; the refresh is a separate
    // step of the printing from the list.
    EXPECT_TRUE(p2.join(u'\n').contains(QStringLiteral(" Totais R$..:              400.00      0.00    400.00")));
    // The same line as on a letter of one page, and on the last page only, since the first one
    // ends with the notice that it continues.
    EXPECT_EQ(p2[52], QStringLiteral("  P R O T O C O L O"));

    const DataSet filial = c.select(QStringLiteral("select * from filiais where codigofilial='00001'"));
    const report::Document d = cartasAltaQualidade(cartas, filial, l, QByteArray());
    ASSERT_EQ(d.pageCount(), 2);
    // Where each text stands, in centimetres from the top-left corner.
    const auto onde = [&](int pagina, const QString& texto) {
        for (const report::Op& op : d.pages[size_t(pagina)].ops)
            if (const auto* tx = std::get_if<report::TextOp>(&op); tx && tx->text == texto)
                return QStringLiteral("%1,%2").arg(tx->x / report::PointsPerCm, 0, 'f', 2)
                    .arg(tx->y / report::PointsPerCm, 0, 'f', 2);
        return QString();
    };
    // The title centred on the page's middle, 2.5 below the recipient's CEP line.
    const report::Font titulo{report::FontFamily::Helvetica, 20, true};
    EXPECT_EQ(onde(0, QStringLiteral("Aviso a ANA")),
              QStringLiteral("%1,8.00").arg(10.5 - report::textWidth("Aviso a ANA", titulo) / report::PointsPerCm / 2, 0,
                                            'f', 2));
    EXPECT_EQ(onde(0, QStringLiteral("LOJA MODELO")), QStringLiteral("4.00,1.00"));
    EXPECT_EQ(onde(0, QStringLiteral("CNPJ : 11.222.333/0001-81")), QStringLiteral("4.00,2.50"));
    // Two centimetres below the title, at the body's left margin.
    EXPECT_EQ(onde(0, QStringLiteral("Prezada ANA,")), QStringLiteral("2.50,10.00"));
    EXPECT_EQ(onde(0, QStringLiteral("501")), QStringLiteral("3.00,14.30"));
    EXPECT_EQ(onde(0, QStringLiteral("Continua na próxima página...")), QStringLiteral("3.00,26.00"));
    // The protocol occupies the strip from 25.5 to 28.5 cm on the last page. On the first page the
    // notice that the statement continues stands at 26 cm.
    EXPECT_EQ(onde(1, QStringLiteral("P R O T O C O L O   00001 LOJA CENTRO")), QStringLiteral("2.00,25.50"));
    EXPECT_EQ(onde(1, QStringLiteral("Recebedor")), QStringLiteral("2.00,28.50"));
    EXPECT_FALSE(onde(1, QStringLiteral("Totais ......")).isEmpty());

    // The directory and the PDF in it are removed when the test ends.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("cartas.pdf"));
    ASSERT_TRUE(report::savePdf(d, pdf));
    // Reads one page of the saved file back through the pdftotext program, which must be installed
    // where the tests run; if it cannot start, the text is empty and the checks below fail. Pages
    // count from 1 here, and the final "-" sends the text to standard output.
    const auto texto = [&](int pagina) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(pagina),
                                              QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString t1 = texto(1), t2 = texto(2);
    EXPECT_TRUE(t1.contains(QStringLiteral("Data de Impressão: 14/12/2026 10:30:05"))) << t1.toStdString();
    EXPECT_TRUE(t1.contains(QStringLiteral("Página 1 de 2")));
    EXPECT_TRUE(t1.contains(QStringLiteral("Extrato")));
    EXPECT_TRUE(t2.contains(QStringLiteral("Página 2 de 2")));
    EXPECT_TRUE(t2.contains(QStringLiteral("P.S. Caso não esteja em débito desconsidere este comunicado.")));
    EXPECT_TRUE(t2.contains(QStringLiteral("400.00")));
}

// Birthday letters in high quality: the title 6.5 cm from the top with the recipient block, 5.0 without;
// no foot.
TEST_F(Cartas, AniversarioEmAltaQualidade)
{
    FiltroClientes f;
    f.tipo = FiltroClientes::Tipo::Aniversariantes;
    f.dataI = QDate(2026, 12, 1);
    f.dataF = QDate(2026, 12, 31);
    f.filial = QStringLiteral("00001");
    const ModeloCarta m{0, "A", "Parabéns, %n!", "Linha", "%d"};
    OpcoesCarta o;
    // Makes "%d" the customer's birthday, so Ana's footer is expected as 07/12/2026 and not as the
    // 14th, the date passed to montarCartas.
    o.aniversario = true;
    o.cidade = QStringLiteral("RECIFE");
    const clientes::Cartas cartas = montarCartas(c, f, m, o, QDate(2026, 12, 14));
    ASSERT_EQ(cartas.cartas.size(), 2u);
    const DataSet filial = c.select(QStringLiteral("select * from filiais"));
    // The same letters are laid out twice; the recipient block belongs to the layout and does not
    // need them built again.
    for (bool destinatario : {true, false}) {
        LayoutCarta l;
        l.destinatario = destinatario;
        const report::Document d = cartasAltaQualidade(cartas, filial, l, QByteArray());
        ASSERT_EQ(d.pageCount(), 2);
        // Both start at 0, which is far from the expected heights, so a title or footer that is
        // not found makes the comparison fail.
        double yTitulo = 0, yRodape = 0;
        bool pagina = false;
        for (const report::Op& op : d.pages[0].ops)
            if (const auto* tx = std::get_if<report::TextOp>(&op)) {
                if (tx->text == QStringLiteral("Parabéns, ANA!"))
                    yTitulo = tx->y / report::PointsPerCm;
                if (tx->text == QStringLiteral("RECIFE,  07/12/2026"))
                    yRodape = tx->y / report::PointsPerCm;
                pagina = pagina || tx->text.contains(QStringLiteral("Página"));
            }
        EXPECT_NEAR(yTitulo, destinatario ? 6.5 : 5.0, 1e-9);
        // Two centimetres from title to body, half a centimetre for its single line and one more
        // before the footer: 6.5 gives 10.0 and 5.0 gives 8.5. A longer body would change this
        // sum.
        EXPECT_NEAR(yRodape, yTitulo + 2 + 0.5 + 1, 1e-9);
        EXPECT_FALSE(pagina);
    }
}

// Two workstations advance the counters of the same letters at the same moment: each customer counts once.
TEST_F(Cartas, ContadoresDeDuasEstacoesAoMesmoTempo)
{
    const std::vector<qint64> codigos{ana, bruno, carla};
    // Both workers add to it, hence the atomic.
    std::atomic<int> mudadas{0};
    // Each worker gets its own connection, as two workstations would, and avancarContadores
    // returns how many customers it changed.
    const auto r = aoMesmoTempo(2, [&](int, Connection& cx) { mudadas += avancarContadores(cx, codigos); });
    ASSERT_TRUE(r[0].ok && r[1].ok) << descrever(r).toStdString();
    // The sum is 3 and not 6: whichever worker comes second finds the customer already counted
    // today. How the three are split between the two does not matter.
    EXPECT_EQ(mudadas.load(), 3);
    EXPECT_EQ(s(QStringLiteral("select group_concat(ncartas) from clientes")), QStringLiteral("1,1,1"));
}

// The option rules: the statement warning from 101 customers on, "Usar fonte maior" only for
// high-quality collection letters.
TEST_F(Cartas, RegrasDasOpcoes)
{
    // The two sides of the limit: 100 customers give no warning and 101 do. The Responder is
    // created inside the loop, so no message carries over from one round to the next.
    for (int quantidade : {100, 101}) {
        Responder r;
        T_frmMala f;
        // The test sets by hand the filter, the number of customers and the type, before the
        // window is shown.
        f.filtro = devedores();
        f.quantidade = quantidade;
        f.definirTipo(QStringLiteral("inadimplentes"));
        mostrar(f);
        EXPECT_TRUE(f.chkExtrato->isEnabled());
        EXPECT_FALSE(f.chkFonteExtra->isEnabled());
        clicar(f.chkExtrato);
        // The warning only informs: the box stays checked after it.
        EXPECT_TRUE(f.chkExtrato->isChecked());
        EXPECT_EQ(r.texts(), quantidade > 100 ? QStringList{"Filtro muito grande, a impressão do extrato poderá "
                                                            "sobrecarregar o servidor !"}
                                              : QStringList());
        // The larger font was disabled until this click, which shows that the collection type
        // alone is not enough.
        clicar(f.chkLaser);
        EXPECT_TRUE(f.chkFonteExtra->isEnabled());
    }
    T_frmMala f;
    // With letters that are not for collection, choosing high quality leaves the larger font
    // disabled.
    f.definirTipo(QStringLiteral("todos"));
    mostrar(f);
    clicar(f.chkLaser);
    EXPECT_FALSE(f.chkFonteExtra->isEnabled());
}

} // namespace cartas_teste
