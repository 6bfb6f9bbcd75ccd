// The supplier-code dictionary: the readers by supplier name and by CNPJ (first row by id), the
// dictionary form driven by keys and clicks, the registration from the entry form ("F2") that corrects
// the entry item, and the supplier register's "Produtos" tab.
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "purchasing/Dicionario.h"
#include "purchasing/Entrada.h"
#include "purchasing/ItensEntrada.h"
#include "purchasing/screens/T_FrmDicCod.h"
#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/tests/ComprasTeste.h"
#include "products/Servicos.h"

#include <QComboBox>
#include <atomic>
#include <QHeaderView>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace compras_teste {

using namespace testkit;

class DicionarioTest : public Loja {
public:
    void SetUp() override
    {
        Loja::SetUp();
        testkit::clearTables({"dicodprodutos"});
        c.exec(
            QStringLiteral("insert into produtos (codigo, codigofilial, descricao, margemlucro, situacao) values "
                           "('1001', '00001', 'CAFE 500G', 50, 'Normal'), ('1002', '00001', 'ACUCAR', 20, 'Normal')"));
    }
};

TEST_F(DicionarioTest, LeitoresPorNomeEPorCnpj)
{
    dicionario::incluir(
        c, {QStringLiteral("1001"), QStringLiteral("CAFE"), QStringLiteral("ALFA"), QStringLiteral("X-1"), cnpjAlfa});
    dicionario::incluir(
        c, {QStringLiteral("1002"), QStringLiteral("ACUCAR"), QStringLiteral("ALFA"), QStringLiteral("X-1"), cnpjAlfa});
    // Rows written by the purchase order carry no CNPJ: found only by name.
    dicionario::incluir(c, {QStringLiteral("1002"), QStringLiteral("ACUCAR"), QStringLiteral("BETA"),
                            QStringLiteral("B-9"), QString()});
    EXPECT_EQ(itens_entrada::codigoDoDicionario(c, QStringLiteral("X-1"), QStringLiteral("ALFA")),
              QStringLiteral("1001"));
    EXPECT_EQ(dicionario::codigoPorCnpj(c, QStringLiteral("X-1"), cnpjAlfa), QStringLiteral("1001"));
    EXPECT_EQ(itens_entrada::codigoDoDicionario(c, QStringLiteral("B-9"), QStringLiteral("BETA")),
              QStringLiteral("1002"));
    EXPECT_EQ(dicionario::codigoPorCnpj(c, QStringLiteral("B-9"), cnpjBeta), QString());
    const qint64 id = c.scalar(QStringLiteral("select min(id) from dicodprodutos")).toLongLong();
    EXPECT_TRUE(dicionario::excluir(c, id));
    EXPECT_FALSE(dicionario::excluir(c, id));
    EXPECT_EQ(s(QStringLiteral("select count(*) from dicodprodutos")), QStringLiteral("2"));
}

TEST_F(DicionarioTest, FormularioIncluiRecusaRepetidoEExclui)
{
    Responder r;
    T_FrmDicCod f;
    mostrar(f);
    clicarEm(f.txtfornecedor);
    digitar(QStringLiteral("ALFA"));
    clicar(f, QStringLiteral("Abrir"));
    EXPECT_EQ(f.txtCodFor->text(), QString::number(codigo(QStringLiteral("ALFA"))));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtProcura"));
    clicarEm(f.txtcodigo);
    digitarEnter(QStringLiteral("1001"));
    EXPECT_EQ(f.lblDescricao->text(), QStringLiteral("CAFE 500G"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCodProdForn"));
    digitar(QStringLiteral("x-77"));
    clicar(f, QStringLiteral("Incluir"));
    EXPECT_EQ(r.texts(), QStringList());
    EXPECT_EQ(linhas(c, QStringLiteral("select codigo, descricao, fornecedor, codfornecedor, fracao, fracaoembala, "
                                       "cnpjcpf from dicodprodutos")),
              QStringList{QStringLiteral("1001 CAFE 500G ALFA X-77 0 0 ") + cnpjAlfa});
    EXPECT_EQ(f.linhas().recordCount(), 1);
    // The same product again is refused.
    clicarEm(f.txtcodigo);
    tecla(Qt::Key_Home);
    tecla(Qt::Key_End, Qt::ShiftModifier);
    digitarEnter(QStringLiteral("1001"));
    EXPECT_EQ(r.lastText(), QStringLiteral("O produto CAFE 500G já foi digitado!"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // Deleting asks and removes exactly one row.
    r.answer(true);
    clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts().mid(r.texts().size() - 2),
              (QStringList{QStringLiteral("Excluir o produto CAFE 500G do dicionário de códigos ?"),
                           QStringLiteral("Excluído com sucesso !")}));
    EXPECT_EQ(s(QStringLiteral("select count(*) from dicodprodutos")), QStringLiteral("0"));
    r.clear();
    clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Nenhum ítem na grade !")});
}

// The list opens ordered by description; a click on a column title orders it by that column.
TEST_F(DicionarioTest, TituloOrdenaALista)
{
    for (const auto& [codigo, descricao, codfor] :
         {std::tuple{"1001", "CAFE 500G", "X-2"}, std::tuple{"1002", "ACUCAR", "X-1"}})
        dicionario::incluir(c, {QString::fromLatin1(codigo), QString::fromLatin1(descricao), QStringLiteral("ALFA"),
                                QString::fromLatin1(codfor), cnpjAlfa});
    Responder r;
    T_FrmDicCod f;
    mostrar(f);
    clicarEm(f.txtfornecedor);
    digitar(QStringLiteral("ALFA"));
    clicar(f, QStringLiteral("Abrir"));
    auto codigos = [&] {
        QStringList l;
        for (int i = 0; i < f.linhas().recordCount(); ++i)
            l << f.DBGrid1->model()->index(i, 0).data().toString();
        return l;
    };
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("1002"), QStringLiteral("1001")}));
    auto clicarTitulo = [&](int coluna) {
        QHeaderView* t = f.DBGrid1->horizontalHeader();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          QPoint(t->sectionViewportPosition(coluna) + 5, t->height() / 2));
    };
    clicarTitulo(0);
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
    clicarTitulo(1);
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("1002"), QStringLiteral("1001")}));
    EXPECT_EQ(r.texts(), QStringList());
}

// An imported item without a product code, mapped by hand with "F2 - Dic.Código" (the product taken from
// the picker): it takes the product's data as an item the import matches does, so its sale price comes
// from the product's margin over the item's cost and its previous price is the product's price; mapping
// it again gives the same price.
TEST_F(DicionarioTest, CadastroPelaEntradaCorrigeOItem)
{
    c.exec(QStringLiteral("update produtos set precovenda=24.90, unidade='PCT', icms=0, pis=1.65, cofins=7.60, "
                          "margemlucroliquida=0, despesasacessorias=0 where codigo='1001'"));
    entrada::Cabecalho h;
    h.filial = QStringLiteral("00001");
    h.nf = QStringLiteral("9");
    h.fornecedor = QStringLiteral("ALFA");
    h.codigoFornecedor = codigo(QStringLiteral("ALFA"));
    h.cfopEntrada = QStringLiteral("1.102");
    h.emissao = h.dataEntrada = QDate(2026, 12, 14);
    h.valorProdutos = h.valorNota = Currency::fromUnits(360);
    const qint64 n = entrada::confirmarNovo(c, sessao(), h);
    c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, codfornecedor, descricao, quantidade, "
                          "custo, custonf, custocalculado, precovenda, precoanterior, totalitem) values "
                          "(:n, '00001', '', 'Z-5', 'CAFE TORRADO 500 G NF', 20, 18, 18, 18, 18, 0, 360)"),
           {{QStringLiteral("n"), n}});
    const auto seletor = produtos::servicos().escolherProduto;
    produtos::servicos().escolherProduto = [&](QWidget*, const produtos::OpcoesSeletor&) -> std::optional<DataSet> {
        return c.select(QStringLiteral("select codigo, descricao from produtos where codigo='1001'"));
    };
    Responder r;
    T_FrmEntrada w;
    mostrar(w);
    w.TxtNumero->setText(QString::number(n));
    w.popAbrir->actions()[0]->trigger();
    w.txtCNPJ->setText(cnpjAlfa);
    auto registrar = [&] {
        r.onDialog([&](QDialog& d) {
            auto& cad = dynamic_cast<T_frmCadDicCodigo&>(d);
            mostrar(cad);
            EXPECT_EQ(cad.txtCodFornecedor->text(), QStringLiteral("Z-5"));
            clicarEm(cad.txtCodigo);
            tecla(Qt::Key_Return); // empty: the product picker
            EXPECT_EQ(cad.txtCodigo->text(), QStringLiteral("1001"));
            clicar(cad, QStringLiteral("Cadastrar"));
            return int(QDialog::Accepted);
        });
        w.DBGrid1->setFocus();
        tecla(Qt::Key_F2);
    };
    // What the grid shows under a column title for the first item.
    auto celula = [&](const QString& titulo) {
        QAbstractItemModel* m = w.DBGrid1->model();
        for (int col = 0; col < m->columnCount(); ++col)
            if (m->headerData(col, Qt::Horizontal).toString() == titulo)
                return m->index(0, col).data().toString();
        return QStringLiteral("(sem coluna %1)").arg(titulo);
    };
    registrar();
    EXPECT_EQ(r.lastText(), QStringLiteral("Código incluído no dicionário de códigos."));
    const QString linha = QStringLiteral("select concat_ws(' ', codigo, codfornecedor, margemlucro, custocalculado, "
                                         "precovenda, precoanterior, unidade, descricao, pis, cofins) from entradas");
    EXPECT_EQ(s(linha), QStringLiteral("1001 Z-5 50.00 18.00000 27.00 24.90 PCT CAFE 500G 1.650 7.600"));
    EXPECT_EQ(celula(QStringLiteral("Preço R$")), QStringLiteral("27.00"));
    EXPECT_EQ(celula(QStringLiteral("AnteriorR$:")), QStringLiteral("24.90"));
    // Registered again: no second row, the code replaced, the item's price the same.
    r.clear();
    r.answer(true); // "Código já atribuído  !"
    r.answer(true); // replace
    registrar();
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Código já atribuído  !"),
                                      QStringLiteral("Deseja substituir o código do produto cadastrado pelo atual?")}));
    EXPECT_EQ(linhas(c, QStringLiteral("select codigo, fornecedor, codfornecedor, cnpjcpf from dicodprodutos")),
              QStringList{QStringLiteral("1001 ALFA Z-5 ") + cnpjAlfa});
    EXPECT_EQ(s(linha), QStringLiteral("1001 Z-5 50.00 18.00000 27.00 24.90 PCT CAFE 500G 1.650 7.600"));
    produtos::servicos().escolherProduto = seletor;
}

// Two workstations registering one supplier code of one CNPJ at the same moment (from two entries of
// the same invoice): one row for the pair; the other workstation is told the code was given already.
TEST_F(DicionarioTest, MesmoCodigoCadastradoEmDuasEstacoesAoMesmoTempoGravaUmaLinha)
{
    for (int rodada = 0; rodada < 10; ++rodada) {
        SCOPED_TRACE(rodada);
        c.exec(QStringLiteral("delete from dicodprodutos"));
        std::atomic<int> incluidos{0}, jaAtribuidos{0};
        const auto desfechos = testkit::aoMesmoTempo(2, [&](int k, Connection& e) {
            const dicionario::Linha l{QStringLiteral("1001"), QStringLiteral("CAFE"), QStringLiteral("ALFA"),
                                      k == 0 ? QStringLiteral("Z-5") : QStringLiteral("Z-6"), cnpjAlfa};
            if (dicionario::cadastrar(e, l, std::nullopt) == dicionario::Registro::Incluido)
                ++incluidos;
            else
                ++jaAtribuidos;
        });
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        EXPECT_EQ(incluidos.load(), 1);
        EXPECT_EQ(jaAtribuidos.load(), 1);
        EXPECT_EQ(s(QStringLiteral("select count(*) from dicodprodutos where codigo = '1001'")), QStringLiteral("1"));
    }
}

} // namespace compras_teste
