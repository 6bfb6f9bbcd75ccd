// The factory's windows driven as a person drives them: the batch screen by keys alone from a new batch
// to its conclusion under a release, the composition, the raw-material register with a correction, and
// the receipt closed with its payable.
#include "payables/Servicos.h"
#include "products/Servicos.h"
#include "services/Composicao.h"
#include "services/screens/T_frmProdMat.h"
#include "services/screens/T_frmProdMatCad.h"
#include "services/screens/T_frmcomposicao.h"
#include "services/screens/T_frmentradamateria.h"
#include "services/screens/T_frmproducao.h"
#include "services/tests/FabricaTeste.h"

#include <QComboBox>
#include <functional>
#include <QFrame>
#include <QLabel>
#include <QTableView>

namespace fabricateste {

using namespace testkit;

// Windows are built as locals, shown and then driven from outside. The helpers tecla and digitar
// name no target, so keys land in whatever holds the focus. That is why the ASSERT_EQ on
// nomeFocado() are preconditions of the next key and not just checks: with the focus elsewhere,
// the test must stop before it types into another field.
class FabricaTelaTest : public Fabrica {
public:
    // The two service hooks outlive a test, while the lambdas put in them capture locals of the
    // test body by reference (seletores, contas). They are emptied here because TearDown also runs
    // after an ASSERT has left the body early.
    void TearDown() override
    {
        produtos::servicos().escolherProduto = nullptr;
        payables::servicos().incluirConta = nullptr;
        Fabrica::TearDown();
    }
    // Ctrl+A selects what the field already holds, so the typed text replaces it instead of being
    // added to it. The focus stays in the field: the caller still sends Return or Tab to leave it.
    static void sobrescrever(const QString& texto)
    {
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitar(texto);
    }
    // Adds one raw material to a product straight through the domain function, without a window.
    // The material's code serves as its description too. The ASSERT needs a void function and ends
    // only this helper, so after a failure the calling test goes on.
    void compor(const char* produto, const char* materia, const char* custo, const char* qtd)
    {
        ASSERT_EQ(fabrica::incluirNaComposicao(
                      c, QStringLiteral("00001"), QString::fromLatin1(produto), QStringLiteral("X"),
                      {QString::fromLatin1(materia), QString::fromLatin1(materia), QStringLiteral("UN"),
                       Currency::fromString(QString::fromLatin1(custo))},
                      Currency::fromString(QString::fromLatin1(qtd))),
                  fabrica::InclusaoComposicao::Incluida);
    }
};

TEST_F(FabricaTelaTest, LotePorTeclasAteAConclusaoComLiberacao)
{
    // One MESA takes 2 A at 1.50 and 1 B at 0.10, that is 3.10. The ten made below must therefore
    // cost 31.00 and consume 20 A and 10 B.
    compor("MESA", "A", "1.50", "2");
    compor("MESA", "B", "0.10", "1");
    T_frmproducao f;
    mostrar(f);
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
    EXPECT_EQ(f.cbofilial->currentText(), QStringLiteral("00001 Matriz"));
    // Without a batch there is nothing to add an item to, so the button stays disabled until Alt+N
    // has created one.
    EXPECT_FALSE(f.btincluir->isEnabled());

    // The responder keeps the text of the question and accepts it, so a batch number above zero
    // proves that the batch was created. The focus then moves by itself to the product's code,
    // from where the typing goes on.
    tecla(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Criar lote para produção ?"));
    ASSERT_GT(f.numero(), 0);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Controle de Producão"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));

    digitarEnter(QStringLiteral("MESA"));
    EXPECT_EQ(f.lblproduto->text(), QStringLiteral("MESA MESA DE PINUS"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtquantidade"));
    sobrescrever(QStringLiteral("10"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(nomeFocado(), QStringLiteral("btincluir"));
    // Return in the quantity only moved the focus to the button. Space is the key that presses a
    // focused button, here and in the steps below.
    tecla(Qt::Key_Space);
    ASSERT_EQ(f.itens().recordCount(), 1);
    // The grid's value is compared as Currency and so does not depend on how it is displayed,
    // while the label is compared as text, with its two decimals.
    EXPECT_EQ(f.itens().field(0, QStringLiteral("custoproducao")).asCurrency(), Currency::fromString(u"31"));
    EXPECT_EQ(f.lbltotal->text(), QStringLiteral("Total custo matéria prima: 31.00"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));

    // Two of the ten to the shelves: backwards from the empty code to "Destinar Qtds".
    for (int i = 0; i < 4; ++i)
        tecla(Qt::Key_Backtab);
    ASSERT_EQ(nomeFocado(), QStringLiteral("btdestinar"));
    tecla(Qt::Key_Space);
    ASSERT_TRUE(f.pnldestino->isVisible());
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtdeposito"));
    // The panel opens on the deposit, and one Tab leads to the quantity for the shelves. After 2
    // is typed there and the field is left, the deposit shows the rest of the item: 10 - 2 = 8.00.
    tecla(Qt::Key_Tab);
    sobrescrever(QStringLiteral("2"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(f.txtdeposito->text(), QStringLiteral("8.00"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("btconfirmar"));
    tecla(Qt::Key_Space);
    EXPECT_EQ(valor(QStringLiteral("select concat(qtdprateleiras + 0, ' ', qtddeposito + 0) from producao")),
              QStringLiteral("2.00000 8.00000"));

    // The conclusion: ANA lacks the right, the supervisor releases it.
    ASSERT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
    // The number of Tabs is the tab order between the grid and the button. A control added between
    // them changes this count, and the ASSERT below then stops the test before Space presses
    // something else.
    for (int i = 0; i < 4; ++i)
        tecla(Qt::Key_Tab);
    ASSERT_EQ(nomeFocado(), QStringLiteral("btconcluir"));
    // The handler must be in place before the key is sent, because the release dialog opens and is
    // answered while Space is still being handled. Clearing the responder leaves only the
    // conclusion's own messages in the list compared next.
    responder->onDialog(&Fabrica::liberar);
    responder->clear();
    tecla(Qt::Key_Space);
    // The whole list is compared, so the order counts as well: the warning, the question, then the
    // success. The spaces at the end of the last text are part of it.
    EXPECT_EQ(responder->texts(), (QStringList{QStringLiteral("Será efetuada a entrada no estoque de todos os produtos !"),
                                               QStringLiteral("Confirma encerramento da produção ?"),
                                               QStringLiteral("Transação efetuada com sucesso ! ! ! ")}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Controle de Producão  (*** Encerrado ***)"));
    EXPECT_EQ(f.lblsituacao->text(), QStringLiteral("Lote Encerrado "));
    EXPECT_FALSE(f.btconcluir->isEnabled());
    EXPECT_TRUE(f.btimpressao->isEnabled());
    // A goes from 100 to 80 (10 x 2) and B from 500 to 490 (10 x 1). MESA receives all ten, two of
    // them on the shelves; the deposit is worked out as the difference, 8.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade, qtdprateleiras, quantidade - qtdprateleiras from produtos "
                                    "order by codigo")),
              (QStringList{QStringLiteral("A 80.00 0.00 80.00"), QStringLiteral("B 490.00 0.00 490.00"),
                           QStringLiteral("MESA 10.00 2.00 8.00")}));
    // The operator recorded is ANA, who concluded the batch, and not the supervisor who released
    // it.
    EXPECT_EQ(valor(QStringLiteral("select operadorfinalizacao from contproducao")), QStringLiteral("ANA"));
}

TEST_F(FabricaTelaTest, LoteRecusasCodigoDesconhecidoQuantidadeEConclusaoFalhaUmaVez)
{
    T_frmproducao f;
    mostrar(f);
    tecla(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    digitarEnter(QStringLiteral("NADA"));
    EXPECT_EQ(responder->lastText(),
              QStringLiteral("Código não encontrado na filial !\rO lote de produção procura o código NADA no cadastro "
                             "de produtos da filial 00001 (\"1 - Arquivos\" > \"1 - Estoque\" > \"1 - Produtos\"): o "
                             "produto fabricado, cuja composição diz a matéria prima (produtos do Tipo \"2 - Mat "
                             "Prima\") que ele consome."));
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // The unknown code was refused with the focus kept in the field, which still holds NADA, so
    // the new code has to replace it.
    sobrescrever(QStringLiteral("MESA"));
    tecla(Qt::Key_Return);
    // The quantity's check runs however the field is left: here by a click on "&Incluir".
    clicar(f.btincluir);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Digite uma quantidade !"));
    EXPECT_TRUE(f.itens().isEmpty());
    // This works only because the refusal put the focus back in the quantity: sobrescrever types
    // wherever the focus is.
    sobrescrever(QStringLiteral("3"));
    clicar(f.btincluir);
    ASSERT_EQ(f.itens().recordCount(), 1);
    // Again the same product: asked, refused.
    responder->answer(false);
    digitarEnter(QStringLiteral("MESA"));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Produto já incluído na relação, incluir novamente ?"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));

    // Every item produced ("&Todos" of "&Produção").
    escolherNoMenu(f.btproducao, QStringLiteral("Todos"));
    // All three units count as produced, so nothing remains.
    EXPECT_EQ(valor(QStringLiteral("select concat(quantidadeproduzida, ' ', restante) from producao")),
              QStringLiteral("3.00 0.00"));

    // A failing conclusion: the error once, nothing posted, the batch still open; then it concludes.
    c.exec(QStringLiteral("update senhas set fabricafinalizarproducao = 'S' where operador = 'ANA'"));
    falharEm(QStringLiteral("entradas"), QStringLiteral("before insert"));
    responder->clear();
    clicar(f.btconcluir);
    // Two questions and one error make three; a fourth text would mean that the error was shown
    // twice. It is an ASSERT because at(2) on a shorter list would abort the whole program.
    ASSERT_EQ(responder->texts().size(), 3);
    EXPECT_EQ(responder->texts().at(2), QStringLiteral("Informe o erro abaixo ao suporte : \r\rfalha simulada"));
    EXPECT_FALSE(f.encerrado());
    // The movement's header must be absent too, although the simulated failure is on the table of
    // its items: the conclusion is undone as a whole.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from moventradas")), QStringLiteral("0"));
    semFalha();
    // The same window is used again without being reopened, which shows that the failed attempt
    // left it able to conclude.
    clicar(f.btconcluir);
    EXPECT_TRUE(f.encerrado());
    EXPECT_EQ(valor(QStringLiteral("select quantidade from produtos where codigo = 'MESA'")), QStringLiteral("3.00"));
}

TEST_F(FabricaTelaTest, ComposicaoPorTeclas)
{
    T_frmcomposicao f(QStringLiteral("MESA"), QStringLiteral("MESA DE PINUS"), QStringLiteral("00001"));
    mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Composição do produto: MESA MESA DE PINUS"));
    // The cost is shown with at least two digits before the point and six after it. An empty
    // composition gives 00.000000, and 2 A at 1.50 give 03.000000 further down.
    EXPECT_EQ(f.lblcusto->text(), QStringLiteral("00.000000"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
    tecla(Qt::Key_Tab);
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    digitarEnter(QStringLiteral("A"));
    EXPECT_EQ(f.lblmateria->text(), QStringLiteral("A MADEIRA PINUS"));
    sobrescrever(QStringLiteral("2"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(nomeFocado(), QStringLiteral("btincluir"));
    tecla(Qt::Key_Space);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Incluir ?"));
    EXPECT_EQ(f.lblcusto->text(), QStringLiteral("03.000000"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // A product that is not a raw material: warned, accepted.
    digitarEnter(QStringLiteral("MESA"));
    EXPECT_EQ(responder->lastText(),
              QStringLiteral("Aviso: Produto não é do tipo matéria prima !\rMESA MESA DE PINUS é do Tipo \"0 - "
                             "Produto\"; a composição usa produtos do cadastro de produtos com o Tipo \"2 - Mat "
                             "Prima\"."));
    // The warning alone does not keep MESA out of its own composition; here the zero quantity
    // does. The row count below therefore stays at 1.
    sobrescrever(QStringLiteral("0"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Space);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Digite uma quantidade !"));
    EXPECT_EQ(f.linhas().recordCount(), 1);
    // The same raw material twice is refused.
    f.txtcodigo->setFocus();
    sobrescrever(QStringLiteral("A"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Código já incluído !"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // The unit cost and the total are stored separately: 1.50 and 2 x 1.50 = 3.00. The single row
    // also shows that neither the zero quantity nor the repeated code wrote anything.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, codigo, codigomateria, quantidade, custo, custototal from "
                                    "produtoscomposicao")),
              QStringList{QStringLiteral("00001 MESA A 2.0000 1.50000 3.00000")});
}

// Leaving the raw material's code for "Sair" checks nothing, whatever the code holds and however the
// operator goes there (a click, Alt+S, Esc): no picker for an empty code, no message for an unknown one,
// the window closes.
TEST_F(FabricaTelaTest, SairDaComposicaoNaoConfereOCodigo)
{
    // Stands in for the product picker and counts how often it is asked for. The empty optional it
    // returns means that no product was chosen.
    int seletores = 0;
    produtos::servicos().escolherProduto = [&](QWidget*, const produtos::OpcoesSeletor&) {
        ++seletores;
        return std::optional<DataSet>();
    };
    // Pairs the text left in the code with one way of leaving. The variants by key ignore the
    // window they are given, since the key goes to the focused field.
    struct Caso {
        const char* codigo;
        std::function<void(T_frmcomposicao&)> sair;
    };
    const Caso casos[] = {
        {"", [](T_frmcomposicao& f) { clicar(f.btsair); }},
        {"ZZZ", [](T_frmcomposicao& f) { clicar(f.btsair); }},
        {"", [](T_frmcomposicao&) { tecla(Qt::Key_S, Qt::AltModifier); }},
        {"ZZZ", [](T_frmcomposicao&) { tecla(Qt::Key_S, Qt::AltModifier); }},
        {"ZZZ", [](T_frmcomposicao&) { tecla(Qt::Key_Escape); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        // Every case gets a new window, because the previous one is closed and its code field was
        // already typed in.
        T_frmcomposicao f(QStringLiteral("MESA"), QStringLiteral("MESA DE PINUS"), QStringLiteral("00001"));
        mostrar(f);
        // The focus has to be in the code first: leaving this field is what could start the
        // lookup.
        clicarEm(f.txtcodigo);
        digitar(QString::fromLatin1(k.codigo));
        k.sair(f);
        EXPECT_FALSE(f.isVisible());
    }
    // Checked once after the loop. The counter and the responder's texts add up over all the
    // cases, so a picker or a message in just one of them is enough to fail.
    EXPECT_EQ(seletores, 0);
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(u'|').toStdString();
}

// The code of the raw-material register typed in a composition: one message, which says where the code
// is looked up, what type it needs, and what that register is for.
TEST_F(FabricaTelaTest, ComposicaoComCodigoDoCadastroDeMateriaPrima)
{
    // The row goes only into produtosmateriaprima. Code 00007 is missing from produtos, where
    // compositions look it up, so the lookup fails while the other register does know the code.
    c.exec(QStringLiteral("insert into produtosmateriaprima (codigofilial, codigo, descricao, quantidade, unidade, "
                          "custo, custototal) values ('00001', '00007', 'TINTA VERNIZ', 10, 'L', 20, 200)"));
    T_frmcomposicao f(QStringLiteral("MESA"), QStringLiteral("MESA DE PINUS"), QStringLiteral("00001"));
    mostrar(f);
    tecla(Qt::Key_Tab);
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    digitarEnter(QStringLiteral("00007"));
    // The full list is compared and not just the last text, so a second message would fail the
    // test as well.
    EXPECT_EQ(responder->texts(),
              QStringList{QStringLiteral(
                  "Código não encontrado na filial !\rA composição procura o código 00007 no cadastro de produtos da "
                  "filial 00001 (\"1 - Arquivos\" > \"1 - Estoque\" > \"1 - Produtos\"): a matéria prima é um "
                  "produto do Tipo \"2 - Mat Prima\".\rO código 00007 está no cadastro \"Fábrica: Controle e "
                  "Manutenção Matéria Prima\": esse cadastro guarda o estoque da matéria prima recebida e não é lido "
                  "pelas composições nem pela produção.")});
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // The register's own window must carry the same explanation. Only a part of the note is
    // compared, so the rest of its wording may change.
    T_frmProdMat lista;
    mostrar(lista);
    EXPECT_TRUE(lista.lblUso->isVisible());
    EXPECT_TRUE(lista.lblUso->text().contains(QStringLiteral("\"2 - Mat Prima\" do cadastro de produtos")));
}

TEST_F(FabricaTelaTest, MateriaPrimaCadastradaPorTeclasECorrigida)
{
    T_frmProdMat lista;
    mostrar(lista);
    EXPECT_EQ(lista.lblquantidade->text(), QStringLiteral("0 produtos para matéria prima cadastrados na filial '00001'"));
    // This body runs later, while the dialog opened by Alt+C below is waiting for its answer.
    // Everything typed in it has therefore happened by the time that key returns.
    responder->onDialog([](QDialog& d) {
        // The cast is to a reference, so any other kind of dialog throws std::bad_cast here
        // instead of receiving the keys.
        auto& cad = dynamic_cast<T_frmProdMatCad&>(d);
        mostrar(cad);
        // The empty register: entering the code proposes "1", leaving it pads it.
        EXPECT_EQ(cad.txtcodigo->text(), QStringLiteral("1"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(cad.txtcodigo->text(), QStringLiteral("00001"));
        digitarEnter(QStringLiteral("tecido azul"));
        tecla(Qt::Key_Return); // unit UN
        sobrescrever(QStringLiteral("10"));
        tecla(Qt::Key_Return);
        sobrescrever(QStringLiteral("2"));
        tecla(Qt::Key_Return);
        // The total follows from the two fields just left: 10 x 2 = 20.00.
        EXPECT_EQ(cad.txtcustototal->text(), QStringLiteral("20.00"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("btcadastrar"));
        tecla(Qt::Key_Space);
        // Saving keeps the dialog open and proposes the next code, again without padding. The
        // query after the dialog finds a single row, so the two keys that follow save nothing
        // under code 2.
        EXPECT_EQ(cad.txtcodigo->text(), QStringLiteral("2"));
        tecla(Qt::Key_C, Qt::AltModifier);
        tecla(Qt::Key_S, Qt::AltModifier);
        return cad.result();
    });
    tecla(Qt::Key_C, Qt::AltModifier);
    // The description was typed in small letters and is stored in capitals, and the code is stored
    // padded to five digits.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, codigo, descricao, quantidade, unidade, custo, custototal from "
                                    "produtosmateriaprima")),
              QStringList{QStringLiteral("00001 00001 TECIDO AZUL 10.00 UN 2.00000 20.00")});
    EXPECT_EQ(lista.lblquantidade->text(), QStringLiteral("1 produtos para matéria prima cadastrados na filial '00001'"));

    // The correction 10 -> 7.5 under the supervisor's release.
    responder->onDialog(&Fabrica::liberar);
    // The handler for the registration dialog has been replaced by now; it would throw on the
    // release dialog that this click opens.
    clicar(lista.btacerto);
    ASSERT_TRUE(lista.pnlacerto->isVisible());
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtqtdatual"));
    // The quantity is typed with a decimal comma and stored as 7.50. At unit cost 2 the total
    // becomes 15.00.
    sobrescrever(QStringLiteral("7,5"));
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("quebra"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("btok"));
    tecla(Qt::Key_Space);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Confirma correção da quantidade ?"));
    EXPECT_FALSE(lista.pnlacerto->isVisible());
    EXPECT_EQ(valor(QStringLiteral("select concat(quantidade, ' ', custototal) from produtosmateriaprima")),
              QStringLiteral("7.50 15.00"));
    // The difference is new minus old, 7.50 - 10.00 = -2.50, so a loss is negative. The user
    // recorded is ANA, though the supervisor released the correction.
    EXPECT_EQ(linhas(QStringLiteral("select qtdanterior, qtdnova, diferenca, usuario, observacao, origem from acerto")),
              QStringList{QStringLiteral("10.00 7.50 -2.50 ANA quebra Materia prima")});
}

TEST_F(FabricaTelaTest, EntradaDeMateriaPrimaComContaAPagar)
{
    c.exec(QStringLiteral("insert into fornecedores (empresa) values ('TECELAGEM SA')"));
    c.exec(QStringLiteral("insert into produtosmateriaprima (codigofilial, codigo, descricao, quantidade, unidade, "
                          "custo, custototal) values ('00001', '00001', 'TECIDO', 5, 'M', 2, 10)"));
    // Collects what the receipt hands over to the payables, so the test can read the entry without
    // going through their window.
    std::vector<payables::EntradaInclusao> contas;
    payables::servicos().incluirConta = [&contas](QWidget*, const payables::EntradaInclusao& e) { contas.push_back(e); };
    glb_grupo = QStringLiteral("G1");
    T_frmentradamateria f;
    mostrar(f);
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    ASSERT_EQ(nomeFocado(), QStringLiteral("cbofornecedor"));
    digitar(QStringLiteral("outro"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Fornecedor não está cadastrado !"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("cbofornecedor"));
    // The unknown supplier kept the focus in the field, so the name can be replaced at once. It is
    // typed in small letters and reaches the payable as TECELAGEM SA.
    sobrescrever(QStringLiteral("tecelagem sa"));
    tecla(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Criar entrada ?"));
    ASSERT_GT(f.numero(), 0);
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    digitarEnter(QStringLiteral("00001"));
    EXPECT_EQ(f.lblmateria->text(), QStringLiteral("00001 TECIDO"));
    // Ten units at the registered cost of 2 give the 20.00 expected in the total. Return goes on
    // to the button and Space presses it.
    sobrescrever(QStringLiteral("10"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Space);
    EXPECT_EQ(f.lbltotal->text(), QStringLiteral("20.00"));
    digitarEnter(QStringLiteral("00001"));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Código já incluído !"));

    // With the right granted to ANA, the conclusion needs no release, and no dialog handler is
    // installed in this test.
    c.exec(QStringLiteral("update senhas set fabricaentradamateriaprima = 'S' where operador = 'ANA'"));
    clicar(f.btconcluir);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Transação efetuada com sucesso !"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Controle de Entrada  (*** Encerrada ***)"));
    // The stock of 5 grows by the 10 received, and the total is that of the new quantity: 15 x 2 =
    // 30.00.
    EXPECT_EQ(valor(QStringLiteral("select concat(quantidade, ' ', custototal) from produtosmateriaprima")),
              QStringLiteral("15.00 30.00"));
    // Exactly one payable per conclusion. The ASSERT also guards contas[0], which must not be read
    // from an empty vector.
    ASSERT_EQ(contas.size(), 1u);
    EXPECT_EQ(contas[0].total, Currency::fromString(u"20"));
    EXPECT_EQ(contas[0].empresa, QStringLiteral("TECELAGEM SA"));
    EXPECT_EQ(contas[0].grupo, QStringLiteral("G1"));
    EXPECT_EQ(contas[0].filial, QStringLiteral("00001 Matriz"));
    EXPECT_TRUE(contas[0].origem == payables::EntradaInclusao::Origem::MateriaPrima);
    EXPECT_FALSE(f.btincluir->isEnabled());
}

} // namespace fabricateste
