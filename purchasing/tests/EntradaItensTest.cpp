// The item dialog driven as a person drives it, from the entry form's "Digitar": an item found by the
// supplier's code the dictionary knows, keyed with its values and price and written; the refusals of
// the dialog; a supplier code learnt with the item; the grade split and packages.
#include "core/DataModules.h"
#include "platform/testkit/FalhasProvocadas.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "payables/Servicos.h"
#include "products/Servicos.h"
#include "purchasing/Entrada.h"
#include "purchasing/ItensEntrada.h"
#include "purchasing/TotaisEntrada.h"
#include "purchasing/screens/T_FrmDicCod.h"
#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/screens/T_frmEntradaItens.h"
#include "purchasing/tests/ComprasTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace compras_teste {

using namespace testkit;

class EntradaItensTest : public Loja {
public:
    void SetUp() override
    {
        Loja::SetUp();
        testkit::clearTables({"dicodprodutos", "senhas", "produtosgrade", "tabelastncm", "pedidocompra", "contpedido"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, estcusto, estentrada, outcontpag) values "
                              "('ANA', '00001', 'S', 'S', 'S')"));
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, unidade, custo, custofornecedor, customedio, "
            "precovenda, margemlucro, icms, quantidade, embalagem, situacao, tipo, ncm) values "
            "('1001', '00001', 'CAFE 500G', 'UN', 8, 10, 8, 15, 25, 17, 10, 1, 'Normal', '0 - Revenda', '09012100'), "
            "('1002', '00001', 'CAMISA', 'UN', 20, 20, 20, 40, 100, 17, 0, 1, 'Normal', '0 - Revenda', ''), "
            "('1003', '00001', 'LEITE CX', 'UN', 3, 3, 3, 5, 50, 17, 0, 12, 'Normal', '0 - Revenda', ''), "
            "('1004', '00001', 'VELHO', 'UN', 1, 1, 1, 2, 10, 17, 0, 1, 'Inativo', '0 - Revenda', ''), "
            "('1005', '00001', 'FILHO', 'UN', 1, 1, 1, 2, 10, 17, 0, 1, 'Normal', '0 - Revenda', '')"));
        c.exec(QStringLiteral("update produtos set codigovinculado='1001' where codigo='1005'"));
        c.exec(QStringLiteral("insert into produtosgrade (codigofilial, codigo, descricao, descricaograde, grade) "
                              "values ('00001', '1002', 'CAMISA', 'Tamanho', 'P'), "
                              "('00001', '1002', 'CAMISA', 'Tamanho', 'M')"));
        c.exec(QStringLiteral("insert into dicodprodutos (codigo, descricao, fornecedor, codfornecedor, cnpjcpf) "
                              "values ('1001', 'CAFE 500G', 'ALFA', 'X-77', :cnpj)"),
               {{QStringLiteral("cnpj"), cnpjAlfa}});
        // The grade split the operator would make in the grade dialog: half and half.
        produtos::servicos().distribuirGrade = [this](QWidget*, const QString& codigo, const QString& filial,
                                                      Currency q, qint64 entrada) {
            ++gradesAbertas;
            for (const char* g : {"P", "M"})
                c.exec(QStringLiteral("insert into entradagrade (numero, codigofilial, codigo, grade, quantidade, "
                                      "origem) values (:n, :f, :c, :g, :q, 'Entrada')"),
                       {{QStringLiteral("n"), QString::number(entrada)},
                        {QStringLiteral("f"), filial},
                        {QStringLiteral("c"), codigo},
                        {QStringLiteral("g"), QString::fromLatin1(g)},
                        {QStringLiteral("q"), (q / 2).toSql()}});
        };
        entrada::Cabecalho h;
        h.filial = QStringLiteral("00001");
        h.nf = QStringLiteral("555");
        h.fornecedor = QStringLiteral("ALFA");
        h.codigoFornecedor = codigo(QStringLiteral("ALFA"));
        h.cfopEntrada = QStringLiteral("1.102");
        h.emissao = h.dataEntrada = QDate(2026, 12, 14);
        h.valorProdutos = Currency::fromUnits(400);
        h.valorNota = h.valorProdutos;
        numero = entrada::confirmarNovo(c, sessao(), h);
    }

    // Opens the entry in the form (as the number panel does) and clicks a button of it, driving the item
    // dialog it shows with `passos`.
    void digitarNaEntrada(T_FrmEntrada& w, Responder& r, const QString& botaoEntrada,
                          const std::function<void(T_frmEntradaItens&)>& passos)
    {
        r.onDialog([&](QDialog& d) {
            auto& itens = dynamic_cast<T_frmEntradaItens&>(d);
            mostrar(itens);
            passos(itens);
            itens.hide();
            return int(QDialog::Rejected);
        });
        clicar(w, botaoEntrada);
    }

    void abrir(T_FrmEntrada& w)
    {
        mostrar(w);
        w.TxtNumero->setText(QString::number(numero));
        w.popAbrir->actions()[0]->trigger(); // "Abrir pelo número da entrada"
    }

    static void valor(const QString& v)
    {
        tecla(Qt::Key_Home);
        tecla(Qt::Key_End, Qt::ShiftModifier);
        digitarEnter(v);
    }

    qint64 numero = 0;
    int gradesAbertas = 0;
};

TEST_F(EntradaItensTest, ItemPeloCodigoDoFornecedorDigitadoEGravado)
{
    Responder r;
    T_FrmEntrada w;
    abrir(w);
    digitarNaEntrada(w, r, QStringLiteral("Digitar"), [&](T_frmEntradaItens& d) {
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodfor"));
        digitarEnter(QStringLiteral("X-77"));
        EXPECT_EQ(d.txtcodigo->text(), QStringLiteral("1001"));
        EXPECT_EQ(d.Label22->text(), QStringLiteral("CAFE 500G"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
        valor(QStringLiteral("10"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtTotal"));
        valor(QStringLiteral("100"));
        EXPECT_EQ(d.txtcusto->text(), QStringLiteral("10.00000"));
        tecla(Qt::Key_Return); // cost
        tecla(Qt::Key_Return); // unit value
        tecla(Qt::Key_Return); // discount
        EXPECT_EQ(nomeFocado(), QStringLiteral("txticms"));
        valor(QStringLiteral("12"));
        EXPECT_EQ(d.TxtvlrBC->text(), QStringLiteral("100.00"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(d.vlrICMS->text(), QStringLiteral("12.00"));
        tecla(Qt::Key_Return); // ICMS value
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtIPI"));
        valor(QStringLiteral("10"));
        tecla(Qt::Key_Return); // other expenses
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtmargem"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtpreco"));
        // 10.00 + IPI 1.00 + ICMS difference 5 % of 11.00.
        EXPECT_EQ(d.Label32->text(), QStringLiteral("11.5500"));
        EXPECT_EQ(d.txtpreco->text(), QStringLiteral("14.44"));
        // The formula of the calculated cost, looked at and closed, leaves the price being keyed.
        clicar(d, QStringLiteral("Ver fórmula Custo"));
        EXPECT_TRUE(d.pnlFormacao->isVisible());
        EXPECT_TRUE(d.lblFormacao->text().contains(QStringLiteral("custo calculado = 10,00 + 1,00 + 0,70 + 0,585")));
        clicar(d.pnlFormacao->findChild<QPushButton*>(QStringLiteral("btFecharFormacao")));
        EXPECT_FALSE(d.pnlFormacao->isVisible());
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtpreco"));
        valor(QStringLiteral("15"));
        EXPECT_EQ(d.txtmargem->text(), QStringLiteral("29.87"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtlote"));
        EXPECT_FALSE(d.gbPreco->isEnabled());
        digitar(QStringLiteral("L1"));
        clicar(d, QStringLiteral("Incluir Produto"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodfor"));
        EXPECT_EQ(d.txtcodigo->text(), QString());
    });
    EXPECT_EQ(r.texts(), QStringList());
    EXPECT_EQ(
        linhas(c, QStringLiteral(
                      "select codigo, codfornecedor, descricao, quantidade, custo, custocalculado, precovenda, "
                      "margemlucro, icmsentrada, bcicms, valorICMS, ipi, tributacao, cfopentrada, lote, "
                      "customedio, ultcusto, precoanterior, embalagem, usuario, vencimento is null from entradas")),
        QStringList{QStringLiteral("1001 X-77 CAFE 500G 10.00 10.00000 11.55000 15.00 29.87 12.00 100.00 12.00 "
                                   "10.00 000 1.102 L1 9.00000 8.00000 15.00 1 ANA 1")});
    EXPECT_EQ(w.lblitens->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Label19->text(), QStringLiteral("100.00"));
    EXPECT_EQ(s(QStringLiteral("select count(*) from dicodprodutos")), QStringLiteral("1"));
}

// A product taxed at 7 % bought on an invoice at 17 %: the ICMS difference is negative and lowers the
// calculated cost, in the dialog as in the entry's recomputation of its items (6.50 paid, 5.85 cost).
TEST_F(EntradaItensTest, IcmsDoProdutoAbaixoDaNotaBaixaOCusto)
{
    c.exec(QStringLiteral("update produtos set icms=7 where codigo='1001'"));
    Responder r;
    T_FrmEntrada w;
    abrir(w);
    digitarNaEntrada(w, r, QStringLiteral("Digitar"), [&](T_frmEntradaItens& d) {
        digitarEnter(QStringLiteral("X-77"));
        valor(QStringLiteral("10"));
        valor(QStringLiteral("65"));
        EXPECT_EQ(d.txtcusto->text(), QStringLiteral("6.50000"));
        tecla(Qt::Key_Return); // cost
        tecla(Qt::Key_Return); // unit value
        tecla(Qt::Key_Return); // discount
        EXPECT_EQ(nomeFocado(), QStringLiteral("txticms"));
        valor(QStringLiteral("17"));
        tecla(Qt::Key_Return); // base 65.00
        tecla(Qt::Key_Return); // ICMS value
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtIPI"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return); // other expenses
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtmargem"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtpreco"));
        EXPECT_EQ(d.Label32->text(), QStringLiteral("5.8500"));
        // The product's margin of 25 % over the calculated cost.
        EXPECT_EQ(d.txtpreco->text(), QStringLiteral("7.31"));
        tecla(Qt::Key_Return); // the price kept
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtlote"));
        clicar(d, QStringLiteral("Incluir Produto"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodfor"));
    });
    EXPECT_EQ(r.texts(), QStringList());
    const QString sql = QStringLiteral("select custo, custocalculado, precovenda, icms, icmsentrada from entradas");
    EXPECT_EQ(linhas(c, sql), QStringList{QStringLiteral("6.50000 5.85000 7.31 7.00 17.00")});
    // The entry's own recomputation of its items gives the same cost and price.
    const entrada::Cabecalho h =
        entrada::deLinha(c.select(QStringLiteral("select * from moventradas where numero=:n"),
                                  {{QStringLiteral("n"), numero}}));
    entrada::RecalcularCustos(c, h, entrada::calcularPercentuais(h), {});
    EXPECT_EQ(linhas(c, sql), QStringList{QStringLiteral("6.50000 5.85000 7.31 7.00 17.00")});
}

// The same item imported from the supplier's NF-e (6.50 paid, ICMS 17 %) and mapped with "F2 - Dic.Código"
// to the product taxed at 7 %: the entry's grid shows the cost the entry's recomputation gives, 5.85, and
// the price from the product's margin of 25 %, 7.31; the item dialog opened on it ("Alterar item") shows
// and recomputes the same, and saving it keeps them.
TEST_F(EntradaItensTest, ItemImportadoMapeadoMostraOMesmoCustoNaGradeENoDialogo)
{
    c.exec(QStringLiteral("update produtos set icms=7 where codigo='1001'"));
    c.exec(QStringLiteral("delete from dicodprodutos")); // the supplier's code not known yet
    c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, codfornecedor, descricao, quantidade, "
                          "custo, custonf, custocalculado, precovenda, totalitem, icmsentrada, bcicms, valoricms, "
                          "tributacao, cfopentrada) values (:n, '00001', '', 'Z-5', 'CAFE TORRADO NF', 10, 6.50, "
                          "6.50, 6.50, 6.50, 65, 17, 65, 11.05, '000', '1.102')"),
           {{QStringLiteral("n"), numero}});
    const auto seletor = produtos::servicos().escolherProduto;
    produtos::servicos().escolherProduto = [&](QWidget*, const produtos::OpcoesSeletor&) -> std::optional<DataSet> {
        return c.select(QStringLiteral("select codigo, descricao from produtos where codigo='1001'"));
    };
    Responder r;
    T_FrmEntrada w;
    abrir(w);
    w.txtCNPJ->setText(cnpjAlfa);
    r.onDialog([&](QDialog& d) {
        auto& cad = dynamic_cast<T_frmCadDicCodigo&>(d);
        mostrar(cad);
        clicarEm(cad.txtCodigo);
        tecla(Qt::Key_Return); // empty: the product picker
        clicar(cad, QStringLiteral("Cadastrar"));
        return int(QDialog::Accepted);
    });
    w.DBGrid1->setFocus();
    tecla(Qt::Key_F2);
    produtos::servicos().escolherProduto = seletor;
    EXPECT_EQ(r.lastText(), QStringLiteral("Código incluído no dicionário de códigos."));
    auto celula = [&](const QString& titulo) {
        QAbstractItemModel* m = w.DBGrid1->model();
        for (int col = 0; col < m->columnCount(); ++col)
            if (m->headerData(col, Qt::Horizontal).toString() == titulo)
                return m->index(0, col).data().toString();
        return QStringLiteral("(sem coluna %1)").arg(titulo);
    };
    const QString sql = QStringLiteral("select codigo, custo, custocalculado, precovenda, icms, icmsentrada from entradas");
    const QStringList esperado{QStringLiteral("1001 6.50000 5.85000 7.31 7.00 17.00")};
    EXPECT_EQ(linhas(c, sql), esperado);
    EXPECT_EQ(celula(QStringLiteral("Custo Calc R$")), QStringLiteral("5.85"));
    EXPECT_EQ(celula(QStringLiteral("Preço R$")), QStringLiteral("7.31"));

    r.clear();
    digitarNaEntrada(w, r, QStringLiteral("Alterar item"), [&](T_frmEntradaItens& d) {
        EXPECT_EQ(d.Label32->text(), QStringLiteral("5.8500"));
        EXPECT_EQ(d.txtpreco->text(), QStringLiteral("7.31"));
        // The rate keyed again: the dialog computes the cost itself, and gets the same.
        clicarEm(d.txticms);
        valor(QStringLiteral("17"));
        tecla(Qt::Key_Return); // base
        tecla(Qt::Key_Return); // ICMS value
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtIPI"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return); // other expenses
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtmargem"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtpreco"));
        EXPECT_EQ(d.Label32->text(), QStringLiteral("5.8500"));
        EXPECT_EQ(d.txtpreco->text(), QStringLiteral("7.31"));
        tecla(Qt::Key_Return); // the price kept
        clicar(d, QStringLiteral("Alterar"));
    });
    EXPECT_EQ(r.texts(), QStringList());
    EXPECT_EQ(linhas(c, sql), esperado);
    EXPECT_EQ(celula(QStringLiteral("Custo Calc R$")), QStringLiteral("5.85"));
    EXPECT_EQ(celula(QStringLiteral("Preço R$")), QStringLiteral("7.31"));
}

// The next item's dialog keeps the rates as defaults but starts its amounts over: the ICMS base and
// value of the first item are not offered (nor written) for the second.
TEST_F(EntradaItensTest, ProximoItemComecaSemABaseDoAnterior)
{
    Responder r;
    T_FrmEntrada w;
    abrir(w);
    digitarNaEntrada(w, r, QStringLiteral("Digitar"), [&](T_frmEntradaItens& d) {
        digitarEnter(QStringLiteral("X-77"));
        valor(QStringLiteral("10"));
        valor(QStringLiteral("100"));
        tecla(Qt::Key_Return); // cost
        tecla(Qt::Key_Return); // unit value
        tecla(Qt::Key_Return); // discount
        valor(QStringLiteral("12"));
        tecla(Qt::Key_Return); // base 100.00
        EXPECT_EQ(d.vlrICMS->text(), QStringLiteral("12.00"));
        clicarEm(d.txtpreco);
        valor(QStringLiteral("15"));
        clicar(d, QStringLiteral("Incluir Produto"));
        // The second item: its own amounts, the first one's rate.
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodfor"));
        EXPECT_EQ(d.txticms->text(), QStringLiteral("12"));
        for (QLineEdit* e : {d.TxtvlrBC, d.vlrICMS, d.txtDesconto, d.txtBaseicmsSt, d.txtIcmsSt})
            EXPECT_EQ(e->text(), QStringLiteral("0.00")) << e->objectName().toStdString();
        clicarEm(d.txtcodigo);
        digitarEnter(QStringLiteral("1003"));
        clicarEm(d.txtqtd);
        valor(QStringLiteral("2"));
        valor(QStringLiteral("50"));
        tecla(Qt::Key_Return); // cost
        tecla(Qt::Key_Return); // unit value
        tecla(Qt::Key_Return); // discount
        EXPECT_EQ(nomeFocado(), QStringLiteral("txticms"));
        EXPECT_EQ(d.TxtvlrBC->text(), QStringLiteral("0.00"));
        tecla(Qt::Key_Return); // the rate kept: 12 %
        EXPECT_EQ(d.TxtvlrBC->text(), QStringLiteral("50.00"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(d.vlrICMS->text(), QStringLiteral("6.00"));
        clicarEm(d.txtpreco);
        valor(QStringLiteral("40"));
        clicar(d, QStringLiteral("Incluir Produto"));
    });
    EXPECT_EQ(linhas(c, QStringLiteral("select codigo, icmsentrada, bcicms, valorICMS from entradas order by inc")),
              (QStringList{QStringLiteral("1001 12.00 100.00 12.00"), QStringLiteral("1003 12.00 50.00 6.00")}));
}

TEST_F(EntradaItensTest, CodigoAprendidoGradeEEmbalagem)
{
    Responder r;
    T_FrmEntrada w;
    abrir(w);
    auto item = [&](T_frmEntradaItens& d, const QString& codfor, const QString& codigo, const QString& qtd,
                    bool embalagem) {
        clicarEm(d.txtcodfor);
        digitarEnter(codfor);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
        digitarEnter(codigo);
        clicarEm(d.txtqtd);
        valor(qtd);
        if (embalagem) {
            clicar(d.chkUsaUnidadeEmbalagem);
            clicarEm(d.txtTotal);
        }
        valor(QStringLiteral("120"));
        clicarEm(d.txtpreco);
        valor(QStringLiteral("99"));
        clicar(d, QStringLiteral("Incluir Produto"));
    };
    digitarNaEntrada(w, r, QStringLiteral("Digitar"), [&](T_frmEntradaItens& d) {
        item(d, QStringLiteral("CAM-9"), QStringLiteral("1002"), QStringLiteral("4"), false);
        EXPECT_EQ(gradesAbertas, 1);
        item(d, QString(), QStringLiteral("1003"), QStringLiteral("2"), true);
        EXPECT_EQ(d.txtqtd->text(), QStringLiteral("0"));
    });
    EXPECT_EQ(r.texts(), QStringList());
    EXPECT_EQ(linhas(c, QStringLiteral("select codigo, codfornecedor, quantidade, custo, embalagem from entradas "
                                       "order by inc")),
              (QStringList{QStringLiteral("1002 CAM-9 4.00 30.00000 1"), QStringLiteral("1003  24.00 5.00000 12")}));
    EXPECT_EQ(linhas(c, QStringLiteral("select codigo, descricao, fornecedor, codfornecedor, fracao, fracaoembala, "
                                       "cnpjcpf from dicodprodutos order by id")),
              (QStringList{QStringLiteral("1001 CAFE 500G ALFA X-77 0 0 ") + cnpjAlfa,
                           QStringLiteral("1002 CAMISA ALFA CAM-9 0 0 ") + cnpjAlfa}));
    EXPECT_EQ(linhas(c, QStringLiteral("select codigo, grade, quantidade from entradagrade order by grade")),
              (QStringList{QStringLiteral("1002 M 2.00"), QStringLiteral("1002 P 2.00")}));
}

// The whole road: three items keyed (a supplier code learnt earlier, a size grade, packages), the entry
// posted with prices, the payables entry offered with the invoice's figures, the products updated.
TEST_F(EntradaItensTest, TresItensEncerradosComContasAPagar)
{
    c.exec(QStringLiteral("update moventradas set valorprodutos=340, valornota=340"));
    std::vector<payables::EntradaInclusao> contas;
    payables::servicos().incluirConta = [&](QWidget*, const payables::EntradaInclusao& e) { contas.push_back(e); };
    Responder r;
    T_FrmEntrada w;
    abrir(w);
    auto item = [&](T_frmEntradaItens& d, const QString& codfor, const QString& codigo, const QString& qtd,
                    bool embalagem) {
        clicarEm(d.txtcodfor);
        digitarEnter(codfor);
        if (!codigo.isEmpty())
            digitarEnter(codigo);
        clicarEm(d.txtqtd);
        valor(qtd);
        if (embalagem) {
            clicar(d.chkUsaUnidadeEmbalagem);
            clicarEm(d.txtTotal);
        }
        valor(codigo == QLatin1String("1002") || codigo == QLatin1String("1003") ? QStringLiteral("120")
                                                                                 : QStringLiteral("100"));
        clicarEm(d.txtpreco);
        valor(QStringLiteral("99"));
        clicar(d, QStringLiteral("Incluir Produto"));
    };
    digitarNaEntrada(w, r, QStringLiteral("Digitar"), [&](T_frmEntradaItens& d) {
        item(d, QStringLiteral("X-77"), QString(), QStringLiteral("10"), false);
        item(d, QString(), QStringLiteral("1002"), QStringLiteral("4"), false);
        item(d, QString(), QStringLiteral("1003"), QStringLiteral("2"), true);
    });
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Lançamentos atingiram o total dos produtos da nota !")});
    EXPECT_EQ(w.Label19->text(), QStringLiteral("340.00"));
    r.clear();
    clicar(w, QStringLiteral("Encerrar"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Deseja realmente encerrar a entrada ?"),
                                      QStringLiteral("Atualizar preços e custos dos produtos ? "),
                                      QStringLiteral("Entrada realizada com sucesso !")}));
    ASSERT_EQ(contas.size(), 1u);
    EXPECT_EQ(contas[0].total, Currency::fromUnits(340));
    EXPECT_EQ(contas[0].empresa, QStringLiteral("ALFA"));
    EXPECT_EQ(contas[0].documento, QStringLiteral("555"));
    EXPECT_EQ(contas[0].filial, QStringLiteral("00001 MATRIZ"));
    EXPECT_EQ(contas[0].grupo, glb_grupo);
    EXPECT_FALSE(w.btEncerrar->isEnabled());
    EXPECT_FALSE(w.btDigitar->isEnabled());
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("   ( Entrada Encerrada !)")));
    EXPECT_EQ(linhas(c, QStringLiteral("select codigo, quantidade, custo, custofornecedor, customedio, precovenda "
                                       "from produtos where codigo in ('1001','1002','1003') order by codigo")),
              (QStringList{QStringLiteral("1001 20.00 11.70000 10.00000 9.00000 99.00"),
                           QStringLiteral("1002 4.00 35.10000 30.00000 30.00000 99.00"),
                           QStringLiteral("1003 24.00 5.85000 5.00000 5.00000 99.00")}));
    EXPECT_EQ(linhas(c, QStringLiteral("select grade, quantidade from produtosgrade order by grade")),
              (QStringList{QStringLiteral("M 2.00"), QStringLiteral("P 2.00")}));
    // Posting again is no longer offered; the header stays posted.
    EXPECT_EQ(s(QStringLiteral("select lancada from moventradas")), QStringLiteral("X"));
}

// ICMS-ST with the MVA of the tax-substitution table, two rows of the NCM offered in the chooser.
TEST_F(EntradaItensTest, SubstituicaoComMvaDaTabela)
{
    c.exec(QStringLiteral("update filiais set estado='PE' where codigofilial='00001'"));
    c.exec(QStringLiteral("insert into tabelastncm (estado, nbmsh, descricao, aliquota12) values "
                          "('PE', '0901.21.00', 'CAFE TORRADO', 40), ('PE', '0901.22.00', 'CAFE DESCAFEINADO', 50), "
                          "('SP', '0901.21.00', 'CAFE', 70)"));
    Responder r;
    T_FrmEntrada w;
    abrir(w);
    digitarNaEntrada(w, r, QStringLiteral("Digitar"), [&](T_frmEntradaItens& d) {
        digitarEnter(QStringLiteral("X-77"));
        valor(QStringLiteral("10"));
        valor(QStringLiteral("100"));
        d.cboCST->setEditText(QStringLiteral("010"));
        clicarEm(d.cboCST);
        tecla(Qt::Key_Return);
        EXPECT_TRUE(d.aliqICMSST->isEnabled());
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtCfopEnt"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
        for (int i = 0; i < 5; ++i) // quantity, total, cost, unit value, discount
            tecla(Qt::Key_Return);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txticms"));
        valor(QStringLiteral("12"));
        tecla(Qt::Key_Return); // base 100.00
        EXPECT_EQ(d.vlrICMS->text(), QStringLiteral("12.00"));
        tecla(Qt::Key_Return);
        valor(QStringLiteral("10")); // IPI
        tecla(Qt::Key_Return);       // other expenses
        EXPECT_EQ(nomeFocado(), QStringLiteral("aliqICMSST"));
        int linhasOferecidas = 0;
        r.onDialog([&](QDialog& e) {
            auto& st = dynamic_cast<T_frmEscolherST&>(e);
            mostrar(st);
            linhasOferecidas = st.DBGrid1->model()->rowCount();
            st.DBGrid1->setFocus();
            tecla(Qt::Key_Down);
            clicar(st, QStringLiteral("Escolher / Fechar"));
            return int(QDialog::Accepted);
        });
        valor(QStringLiteral("17"));
        EXPECT_EQ(linhasOferecidas, 2);
        EXPECT_EQ(d.txtMVA->text(), QStringLiteral("50.00"));
        EXPECT_EQ(d.txtBaseicmsSt->text(), QStringLiteral("165.00"));
        EXPECT_EQ(d.txtIcmsSt->text(), QStringLiteral("16.05"));
    });
    EXPECT_EQ(r.texts(), QStringList());
}

// Altering an item of a posted entry changes its fiscal columns and nothing else.
TEST_F(EntradaItensTest, AlteracaoDeEntradaEncerradaSoFiscal)
{
    c.exec(
        QStringLiteral("insert into entradas (numero, codigofilial, codigo, descricao, quantidade, custo, "
                       "custocalculado, precovenda, totalitem, icmsentrada, tributacao, cfopentrada, lancada) values "
                       "(:n, '00001', '1001', 'CAFE 500G', 10, 10, 11, 15, 100, 12, '000', '1.102', 'X')"),
        {{QStringLiteral("n"), numero}});
    c.exec(QStringLiteral("update moventradas set lancada='X'"));
    Responder r;
    T_FrmEntrada w;
    abrir(w);
    digitarNaEntrada(w, r, QStringLiteral("Alterar item"), [&](T_frmEntradaItens& d) {
        EXPECT_EQ(r.lastText(), QStringLiteral("Já encerrada nenhum valor quantitativo ou financeiro será alterado !"));
        EXPECT_FALSE(d.txtqtd->isEnabled());
        EXPECT_EQ(d.txtqtd->text(), QStringLiteral("10.00"));
        clicarEm(d.txticms);
        valor(QStringLiteral("7"));
        clicar(d, QStringLiteral("Alterar"));
        EXPECT_FALSE(d.alteraritem) << "o diálogo fecha depois da alteração";
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    });
    EXPECT_EQ(linhas(c, QStringLiteral("select quantidade, custo, custocalculado, precovenda, icmsentrada, bcicms "
                                       "from entradas")),
              QStringList{QStringLiteral("10.00 10.00000 11.00000 15.00 7.00 100.00")});
}

// An item without ICMS (no rate typed): Enter passes the rate and the base without a message; the base
// does not fill itself, so "alíquota de icms não foi informada" is not asked at every Enter.
TEST_F(EntradaItensTest, ItemSemAliquotaPassaPelaBaseSemAviso)
{
    Responder r;
    T_FrmEntrada w;
    abrir(w);
    digitarNaEntrada(w, r, QStringLiteral("Digitar"), [&](T_frmEntradaItens& d) {
        digitarEnter(QStringLiteral("X-77"));
        valor(QStringLiteral("10"));
        valor(QStringLiteral("100"));
        tecla(Qt::Key_Return); // cost
        tecla(Qt::Key_Return); // unit value
        tecla(Qt::Key_Return); // discount
        EXPECT_EQ(nomeFocado(), QStringLiteral("txticms"));
        tecla(Qt::Key_Return); // no rate
        EXPECT_EQ(nomeFocado(), QStringLiteral("TxtvlrBC"));
        EXPECT_EQ(d.TxtvlrBC->text(), QStringLiteral("0.00"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return); // ICMS value
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtIPI"));
        // Back to the base by a click: still nothing to refuse.
        clicarEm(d.TxtvlrBC);
        clicarEm(d.txtIPI);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtIPI"));
        clicarEm(d.txtpreco);
        valor(QStringLiteral("15"));
        clicar(d, QStringLiteral("Incluir Produto"));
    });
    EXPECT_EQ(r.texts(), QStringList());
    EXPECT_EQ(linhas(c, QStringLiteral("select codigo, icmsentrada, bcicms, valorICMS from entradas")),
              QStringList{QStringLiteral("1001 0.00 0.00 0.00")});
}

TEST_F(EntradaItensTest, RecusasDoDialogo)
{
    c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, descricao) values (:n, '00001', "
                          "'1001', 'CAFE 500G')"),
           {{QStringLiteral("n"), numero}});
    Responder r;
    T_FrmEntrada w;
    abrir(w);
    struct Caso {
        QString codigo;
        QString mensagem;
    };
    const Caso casos[] = {
        {QStringLiteral("9999"), QStringLiteral("Código não encontrado na filial destino !")},
        {QStringLiteral("1001"), QStringLiteral("O produto CAFE 500G já foi digitado!")},
        {QStringLiteral("1004"), QStringLiteral("Não é possível dar entrada em produto inativo !")},
        {QStringLiteral("1005"), QStringLiteral("Código vinculado. Entrada pelo código: 1001")},
    };
    digitarNaEntrada(w, r, QStringLiteral("Digitar"), [&](T_frmEntradaItens& d) {
        for (const Caso& k : casos) {
            r.clear();
            clicarEm(d.txtcodigo);
            valor(k.codigo);
            EXPECT_EQ(r.lastText(), k.mensagem) << k.codigo.toStdString();
            EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo")) << k.codigo.toStdString();
        }
        // A quantity of 0; a total left with a quantity of 0; a cost of 0; an unknown CST; a CFOP not of entry.
        valor(QStringLiteral("1003"));
        clicarEm(d.txtqtd);
        r.clear();
        valor(QStringLiteral("0"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Digite uma quantidade !"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
        clicarEm(d.txtcodfor); // going back to the codes leaves the quantity as it is
        clicarEm(d.txtTotal);
        r.clear();
        valor(QStringLiteral("50"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Digite uma quantidade !"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
        valor(QStringLiteral("5"));
        clicarEm(d.txtcusto);
        r.clear();
        valor(QStringLiteral("0"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Digite o valor de custo unitário do produto !"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcusto"));
        valor(QStringLiteral("10"));
        d.cboCST->setEditText(QStringLiteral("999"));
        clicarEm(d.cboCST);
        r.clear();
        tecla(Qt::Key_Return);
        EXPECT_EQ(r.lastText(), QStringLiteral("Código da Situação Tributária não existe ! -> \"999\""));
        EXPECT_EQ(nomeFocado(), QStringLiteral("cboCST"));
        d.cboCST->setEditText(QStringLiteral("010"));
        d.txtCfopEnt->setEditText(QStringLiteral("5.102"));
        clicarEm(d.txtCfopEnt);
        EXPECT_TRUE(d.txtMVA->isEnabled()) << "CST 010 abre os campos de ST";
        r.clear();
        tecla(Qt::Key_Return);
        EXPECT_EQ(r.lastText(), QStringLiteral("CFOP não encontrado !!"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtCfopEnt"));
    });
    EXPECT_EQ(s(QStringLiteral("select count(*) from entradas")), QStringLiteral("1"));
    EXPECT_EQ(itens_entrada::cstsIcms().size(), 80);
    EXPECT_EQ(itens_entrada::cstsIcms().first(), QStringLiteral("000 - Tributada Integralmente"));
    EXPECT_EQ(itens_entrada::cstsIcms().last(), QStringLiteral("900 – Outros."));
    EXPECT_EQ(itens_entrada::cstsPis().size(), 23);
    EXPECT_EQ(itens_entrada::cstsCofins().size(), 23);
}

// A closing the server stops (another workstation holding the entry headers past the wait, the session
// killed while it waits, a header the server refuses) is told in Portuguese with the server's text after
// it; the stock is as before and the entry stays open, and "Encerrar" pressed again closes it once.
TEST_F(EntradaItensTest, EncerramentoParadoPeloServidorDitoEmPortugues)
{
    c.exec(QStringLiteral("update moventradas set valorprodutos=100, valornota=100"));
    payables::servicos().incluirConta = [](QWidget*, const payables::EntradaInclusao&) {};
    Responder r;
    T_FrmEntrada w;
    abrir(w);
    digitarNaEntrada(w, r, QStringLiteral("Digitar"), [&](T_frmEntradaItens& d) {
        clicarEm(d.txtcodfor);
        digitarEnter(QStringLiteral("X-77"));
        clicarEm(d.txtqtd);
        valor(QStringLiteral("10"));
        valor(QStringLiteral("100"));
        clicarEm(d.txtpreco);
        valor(QStringLiteral("15"));
        clicar(d, QStringLiteral("Incluir Produto"));
    });
    for (const FalhaProvocada& falha :
         falhasProvocadas(_dm4().ConnecDm4, QStringLiteral("moventradas"), QStringLiteral("lancada <> 'X'"))) {
        SCOPED_TRACE(falha.nome);
        r.clear();
        falha.provocar();
        clicar(w, QStringLiteral("Encerrar"));
        falha.liberar();
        ASSERT_FALSE(r.texts().isEmpty());
        EXPECT_TRUE(r.lastText().startsWith(QStringLiteral("Erro ao encerrar a entrada: ") + fraseDaFalha(falha.tipo) +
                                            QStringLiteral("\r\rMensagem do servidor (")))
            << r.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(c.scalar(QStringLiteral("select concat_ws(' ', p.quantidade, m.lancada) from produtos p,"
                                          " moventradas m where p.codigo = '1001'"))
                      .toString(),
                  QStringLiteral("10.00 "));
        EXPECT_TRUE(w.btEncerrar->isEnabled());
    }
    r.clear();
    clicar(w, QStringLiteral("Encerrar"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Entrada realizada com sucesso !"))
        << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(c.scalar(QStringLiteral("select concat_ws(' ', p.quantidade, m.lancada) from produtos p, moventradas m"
                                      " where p.codigo = '1001'"))
                  .toString(),
              QStringLiteral("20.00 X"));
    EXPECT_FALSE(w.btEncerrar->isEnabled());
}

} // namespace compras_teste
