/*
 * Drives the NCM, PIS/COFINS and ST-by-NCM windows through simulated typing and clicks, then
 * compares the messages shown, the rows listed and the rows stored. Typed text goes to whichever
 * box has the focus, so the focus checks also guard the steps that follow them. The windows leave
 * their result in the shared data sets cdsTabNcm, cdsPisCofins and cdsStNcm, which are read
 * directly. A sample script or a starting row has to be in place before a window is shown, because
 * an empty table makes the window offer to load it on opening.
 */
#include "config/TabelasFiscais.h"
#include "config/screens/T_frmTabelaNcm.h"
#include "config/screens/T_frmTabelaPisCofins.h"
#include "config/screens/T_frmTabelaStNcm.h"
#include "config/tests/FiscaisTestBase.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace testkit;

namespace {

class TabelasFiscaisTest : public configtest::FiscaisTest {};

// Collects one column in row order, so comparing with a literal list checks the sorting as well as
// the content. An empty data set gives an empty list.
QStringList coluna(const DataSet& d, const char* c)
{
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QString::fromLatin1(c)).asString();
    return l;
}

// A new user opens the empty NCM table, loads the sample, searches by description and by code, and
// the row left current is the pick.
TEST_F(TabelasFiscaisTest, NcmTableLoadedSearchedAndPicked)
{
    // The script must be in place before mostrar, since the load is offered and run while the
    // window opens.
    copiarAmostra(QStringLiteral("tabela_ncm.sql"));
    // No answer is set, and the rows counted below show that the load question was accepted.
    Responder r;
    T_frmTabelaNcm f;
    mostrar(f);
    EXPECT_EQ(r.texts(),
              QStringList{QStringLiteral("Tabela NCM está vazia ! Pressione [SIM] para iniciar a carga da tabela. ")});
    EXPECT_GT(contar(QStringLiteral("tabelancm")), 30);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtBusca"));
    // No button is pressed here: typing alone narrows the list, and the box turns the text into
    // capitals.
    digitar(QStringLiteral("camis"));
    EXPECT_EQ(f.txtBusca->text(), QStringLiteral("CAMIS"));
    EXPECT_EQ(coluna(cdsTabNcm(), "CodigoNcm"), QStringList{QStringLiteral("61091000")});

    clicarEm(f.rbCodigo);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtBusca"));
    // Changing the search field keeps the old text but selects it, so the digits typed next
    // replace CAMIS instead of joining it.
    EXPECT_EQ(f.txtBusca->selectedText(), QStringLiteral("CAMIS"));
    digitar(QStringLiteral("0300"));
    // Codes containing the text anywhere, in code order.
    EXPECT_EQ(coluna(cdsTabNcm(), "CodigoNcm"), (QStringList{QStringLiteral("22030000"), QStringLiteral("95030099")}));
    // Closing must not move the data set: the pick is its current row, here the first of the two
    // codes found.
    clicar(f, QStringLiteral("Fechar"));
    EXPECT_EQ(cdsTabNcm().field(QStringLiteral("CodigoNcm")).asString(), QStringLiteral("22030000"));
    // Still one message, the load question: searching and closing raised none.
    EXPECT_EQ(r.texts().size(), 1);
}

// Covers characters with a meaning in SQL. In a LIKE pattern % and _ are wildcards, so the
// searches must escape them for the operator to find them literally.
TEST_F(TabelasFiscaisTest, SearchesTakeTypedTextAsText)
{
    testkit::db().exec(
        QStringLiteral("insert into tabelancm (CodigoNcm, DescricaoNcm) values ('1', 'CAFE 100% ARABICA'), "
                       "('2', 'CAFE_TORRADO'), ('3', 'CAFE TORRADO')"));
    // These rows give the PIS/COFINS and ST filters something they could wrongly return; on empty
    // tables the checks for no result would prove nothing.
    testkit::db().exec(QStringLiteral("insert into tabelacstpiscofins (codigosuspensao, cst, descricaoproduto) values "
                                      "('201', '020405', 'Produtos'), ('305', '06', 'Leite')"));
    testkit::db().exec(QStringLiteral("insert into tabelastncm (estado, nbmsh, descricao, grupo) values "
                                      "('PE', '2523', 'Cimento', 'MATERIAIS DE CONSTRUCAO')"));
    Connection& c = testkit::db();
    const auto ncm = [&](const char* t) {
        return coluna(config::buscarNcm(c, config::BuscaNcm::Descricao, QString::fromUtf8(t)), "CodigoNcm");
    };
    EXPECT_EQ(ncm("100%"), QStringList{QStringLiteral("1")});
    // As a wildcard the underscore would also match the space in CAFE TORRADO and bring row 3;
    // taken literally it finds row 2 alone.
    EXPECT_EQ(ncm("E_T"), QStringList{QStringLiteral("2")});
    // The result is ordered by description, not by code: a space sorts before an underscore, so
    // row 3 comes before row 2.
    EXPECT_EQ(ncm("CAFE"), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));
    // Quotes, a backslash and a statement separator must reach the database as plain data. Each
    // text finds nothing in the three searches, and the count after the loop shows that the NCM
    // rows are all still there.
    for (const char* hostil : {"%Z", "_Z", "' or '1'='1", "\\", "x'; drop table tabelancm; --"}) {
        EXPECT_TRUE(ncm(hostil).isEmpty()) << hostil;
        EXPECT_TRUE(
            config::filtrarPisCofins(c, config::FiltroPisCofins::Descricao, QString::fromUtf8(hostil)).isEmpty());
        EXPECT_TRUE(config::filtrarStNcm(c, config::FiltroStNcm::Grupo, QString::fromUtf8(hostil)).isEmpty());
    }
    EXPECT_EQ(contar(QStringLiteral("tabelancm")), 3);
    // The CST filter finds a code within the list of CSTs.
    EXPECT_EQ(coluna(config::filtrarPisCofins(c, config::FiltroPisCofins::Cst, QStringLiteral("04")), "cst"),
              QStringList{QStringLiteral("020405")});
}

// The PIS/COFINS table: loaded when empty, filtered, a row added and changed by keys and clicks.
TEST_F(TabelasFiscaisTest, PisCofinsLoadedFilteredAddedAndChanged)
{
    copiarAmostra(QStringLiteral("tabela_cst_pis_cofins_dados.sql"));
    Responder r;
    T_frmTabelaPisCofins f;
    mostrar(f);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral(
                             "Tabela Pis/Cofins está vazia ! Pressione [SIM] para iniciar a carga da tabela. ")});
    // Kept for the end of the test, where the total must be one higher: the later change has to
    // update the new row, not insert another.
    const int carregadas = contar(QStringLiteral("tabelacstpiscofins"));
    EXPECT_GT(carregadas, 10);
    EXPECT_EQ(f.lblContador->text(), QString::number(carregadas) + QStringLiteral(" registros ."));

    clicarEm(f.rbCst);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtValor"));
    digitar(QStringLiteral("04"));
    clicar(f, QStringLiteral("Filtrar"));
    // Checked before the loop, which would pass without testing anything if the filter returned no
    // rows.
    EXPECT_TRUE(coluna(cdsPisCofins(), "cst").contains(QStringLiteral("020405")));
    for (const QString& cst : coluna(cdsPisCofins(), "cst"))
        EXPECT_TRUE(cst.contains(QStringLiteral("04"))) << cst.toStdString();

    r.clear();
    clicar(f, QStringLiteral("Cadastrar"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCodigo"));
    // Enter moves on to the next box, so the second text lands in the CST box without a click.
    digitarEnter(QStringLiteral("999"));
    digitarEnter(QStringLiteral("0704"));
    // Saving without a description is refused and the focus goes to the missing field, which is
    // why the next text can be typed straight away.
    clicar(f, QStringLiteral("Salvar"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Digite a descrição !")});
    EXPECT_EQ(nomeFocado(), QStringLiteral("memDescricao"));
    digitar(QStringLiteral("Produtos de exportação"));
    clicar(f, QStringLiteral("Salvar"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Cadastrado com sucesso !"));
    EXPECT_FALSE(f.pnlCadastro->isVisible());
    DataSet novo = testkit::db().select(QStringLiteral("select * from tabelacstpiscofins where codigosuspensao='999'"));
    ASSERT_EQ(novo.recordCount(), 1);
    EXPECT_EQ(novo.field(QStringLiteral("cst")).asString(), QStringLiteral("0704"));
    EXPECT_EQ(novo.field(QStringLiteral("descricaoproduto")).asString(), QStringLiteral("Produtos de exportação"));
    // Fields left blank on the form read back as a zero rate and as empty text.
    EXPECT_EQ(novo.field(QStringLiteral("aliquotapis")).asCurrency(), Currency());
    EXPECT_EQ(novo.field(QStringLiteral("ncm")).asString(), QString());
    EXPECT_EQ(novo.field(QStringLiteral("inicioescrituracao")).asString(), QString());

    // The new row is found by its code and changed.
    clicarEm(f.rbSuspensao);
    // The box still holds the 04 of the earlier filter; selecting it first lets the new code
    // replace it.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("999"));
    clicar(f, QStringLiteral("Filtrar"));
    // An assertion that stops the test, because "Alterar" works on the current row and the rest
    // needs that row to be 999.
    ASSERT_EQ(cdsPisCofins().recordCount(), 1);
    clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(f.txtCst->text(), QStringLiteral("0704"));
    clicarEm(f.txtCst);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("07"));
    clicar(f, QStringLiteral("Salvar"));
    EXPECT_EQ(r.lastText(), QStringLiteral("  Suspensão 999 Alterada com sucesso ! "));
    EXPECT_EQ(testkit::db()
                  .scalar(QStringLiteral("select cst from tabelacstpiscofins where codigosuspensao='999'"))
                  .toString(),
              QStringLiteral("07"));
    EXPECT_EQ(contar(QStringLiteral("tabelacstpiscofins")), carregadas + 1);

    // No row: "Alterar" does nothing.
    clicarEm(f.txtValor);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("nada disso"));
    clicar(f, QStringLiteral("Filtrar"));
    // Drops the earlier success messages, so the empty list below can only speak for this click.
    r.clear();
    clicar(f, QStringLiteral("Alterar"));
    EXPECT_FALSE(f.pnlCadastro->isVisible());
    EXPECT_TRUE(r.texts().isEmpty());
}

// The ST register: an operator without the right only consults; with it, a row is added, found by its
// group, changed and deleted.
TEST_F(TabelasFiscaisTest, StByNcmRightsAndRows)
{
    // The branch's state is what the form proposes for a new row: PB is expected in cboUF further
    // down.
    testkit::db().exec(
        QStringLiteral("insert into filiais (codigofilial, descricao, estado) values ('00001', 'Matriz', 'PB')"));
    // With one row present the window does not offer to load the table, so no message is expected
    // on opening.
    testkit::db().exec(QStringLiteral("insert into tabelastncm (estado, nbmsh, descricao, grupo) values "
                                      "('PE', '6810', 'Telhas', 'MATERIAIS DE CONSTRUCAO')"));
    // Only a capital S grants the right; a small s counts as a refusal, like N or X. Filtering
    // stays available in each case.
    for (const char* direito : {"N", "s", "X"}) {
        operador(QString::fromLatin1(direito));
        T_frmTabelaStNcm f;
        mostrar(f);
        EXPECT_FALSE(f.btCadastrar->isEnabled()) << direito;
        EXPECT_FALSE(f.btAlterar->isEnabled()) << direito;
        EXPECT_FALSE(f.btnExcluir->isEnabled()) << direito;
        EXPECT_TRUE(f.btFiltrar->isEnabled());
    }
    // The right is set before the window is built, as in the loop above.
    operador(QStringLiteral("S"));
    Responder r;
    T_frmTabelaStNcm f;
    mostrar(f);
    EXPECT_TRUE(r.texts().isEmpty());
    clicar(f, QStringLiteral("Cadastrar"));
    EXPECT_EQ(f.cboUF->currentText(), QStringLiteral("PB"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtNcm"));
    digitarEnter(QStringLiteral("2523"));
    clicarEm(f.memDescricao->viewport());
    digitar(QStringLiteral("Cimento Portland"));
    clicarEm(f.txtAliquotaInterna);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("17,5"));
    // The same button has two roles: the first click opened the panel, this one saves the row and
    // hides it. "Alterar" works the same way below.
    clicar(f, QStringLiteral("Cadastrar"));
    EXPECT_FALSE(f.pnlCadastro->isVisible());
    // The form is reset after saving, so the next row does not inherit this rate.
    EXPECT_EQ(f.txtAliquotaInterna->text(), QStringLiteral("0.00"));
    DataSet d = testkit::db().select(QStringLiteral("select * from tabelastncm where nbmsh = '2523'"));
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.field(QStringLiteral("estado")).asString(), QStringLiteral("PB"));
    EXPECT_EQ(d.field(QStringLiteral("descricao")).asString(), QStringLiteral("Cimento Portland"));
    // The rate was typed with a decimal comma, 17,5, and must be stored as 17.5; the form later
    // shows it as 17.50.
    EXPECT_EQ(d.field(QStringLiteral("aliquotainterna")).asCurrency(), Currency::fromString(u"17.5"));
    // The test never touches the group, so this value is the one the form starts with.
    EXPECT_EQ(d.field(QStringLiteral("grupo")).asString(), QStringLiteral("MATERIAIS DE CONSTRUCAO"));

    // The filter orders by description whatever field is searched.
    clicarEm(f.rbGrupo);
    digitar(QStringLiteral("MATERIAIS"));
    clicar(f, QStringLiteral("Filtrar"));
    // Telhas was inserted first, so this order can only come from sorting. It also leaves Cimento
    // Portland as the row that "Alterar" and "Excluir" act on.
    EXPECT_EQ(coluna(cdsStNcm(), "descricao"),
              (QStringList{QStringLiteral("Cimento Portland"), QStringLiteral("Telhas")}));
    EXPECT_EQ(f.lblContador->text(), QStringLiteral("2 registros ."));

    clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(f.txtNcm->text(), QStringLiteral("2523"));
    EXPECT_EQ(f.txtAliquotaInterna->text(), QStringLiteral("17.50"));
    clicarEm(f.txtAliquota12);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("12"));
    clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select aliquota12 from tabelastncm where nbmsh='2523'")).toString(),
              QStringLiteral("12.00"));

    r.clear();
    clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Confirma exclusão ? ")});
    // The list is refreshed by the deletion itself, with no new click on "Filtrar".
    EXPECT_EQ(coluna(cdsStNcm(), "descricao"), QStringList{QStringLiteral("Telhas")});
    EXPECT_EQ(contar(QStringLiteral("tabelastncm")), 1);

    // An empty list: "Alterar" says so.
    clicarEm(f.txtValor);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("nada"));
    clicar(f, QStringLiteral("Filtrar"));
    r.clear();
    clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Nenhum ítem na grade !")});
}

// The counterpart of the test above: with no rows the window offers the script.
TEST_F(TabelasFiscaisTest, StEmptyTableIsOfferedItsScript)
{
    copiarAmostra(QStringLiteral("tabela_st_ncm_dados.sql"));
    Responder r;
    T_frmTabelaStNcm f;
    mostrar(f);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Tabela Situação Tributária por ncm está vazia ! Pressione [SIM] "
                                                    "para iniciar a carga da tabela. ")});
    EXPECT_GT(contar(QStringLiteral("tabelastncm")), 5);
    // After the load the window must show the whole table, not the empty result it opened with.
    EXPECT_EQ(cdsStNcm().recordCount(), contar(QStringLiteral("tabelastncm")));
}

} // namespace
