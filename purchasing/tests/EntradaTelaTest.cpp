// The purchase entry form driven as a person drives it: a new header keyed and confirmed, reopened by
// invoice number, altered, validated, and the entry following its supplier's rename.
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "purchasing/Entrada.h"
#include "purchasing/Parceiros.h"
#include "purchasing/Servicos.h"
#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/screens/T_FrmFornecedores.h"
#include "purchasing/tests/ComprasTeste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace compras_teste {

using namespace testkit;

class EntradaTelaTest : public Loja {
public:
    // Clicks into a value field and types over its text.
    static void digitarValor(QLineEdit* campo, const QString& valor)
    {
        clicarEm(campo);
        tecla(Qt::Key_Home);
        tecla(Qt::Key_End, Qt::ShiftModifier);
        digitar(valor);
    }
};

TEST_F(EntradaTelaTest, NotaDigitadaConfirmadaReabertaAlteradaEValidada)
{
    Responder r;
    T_FrmEntrada w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtNumero"));
    EXPECT_EQ(w.TxtNumero->text(), QStringLiteral("00001"));
    r.answer(true);  // "Deseja criar uma nova entrada ?"
    r.answer(false); // "Importar XML da NF-e ...?"
    clicar(w, QStringLiteral("Nova"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboFilial"));
    // A click into the middle of the empty CNPJ: the digits fill it from its first place.
    clicarNoMeio(w.txtCNPJ);
    digitarEnter(cnpjAlfa);
    EXPECT_EQ(w.txtfornecedor->currentText(), QStringLiteral("ALFA"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtserie"));
    clicarEm(w.txtnf);
    digitar(QStringLiteral("1234"));
    clicarEm(w.txtCfopEnt);
    digitar(QStringLiteral("1.102"));
    digitarValor(w.txtTotalProdutos, QStringLiteral("1000"));
    clicarEm(w.txtVlrTotalNota);
    EXPECT_EQ(w.txtVlrTotalNota->text(), QStringLiteral("1000.00"));
    clicar(w, QStringLiteral("Confirmar"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Deseja criar uma nova entrada ?"),
                                      QStringLiteral("Importar XML da NF-e (NOTA FISCAL ELETRÔNICA)?"),
                                      QStringLiteral("Entrada nr. 00001")}));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select numero, codigofilial, nf, serie, modeloNF, fornecedor, "
                                                "ufemitente, cfopentrada, valorprodutos, valornota, usuario, ip, "
                                                "pedidocompra, lancada = '' from moventradas")),
              QStringList{QStringLiteral("1 00001 1234 1 55 ALFA PE 1.102 1000.00 1000.00 ANA CX01 0 1")});

    // Reopened by invoice number and supplier.
    clicar(w, QStringLiteral("Digitar Nova Nota"));
    r.clear();
    w.popAbrir->actions()[1]->trigger(); // "Abrir pelo número da nota"
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCNPJProcura"));
    digitarEnter(cnpjAlfa);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtNFProcura"));
    digitar(QStringLiteral("1234"));
    clicar(w, QStringLiteral("Procurar"));
    EXPECT_EQ(r.texts(), QStringList());
    EXPECT_EQ(w.TxtNumero->text(), QStringLiteral("00001"));
    EXPECT_EQ(w.txtnf->text(), QStringLiteral("1234"));

    // Altered: the IPI and the invoice total.
    clicar(w, QStringLiteral("Alterar Cabeçalho"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnf"));
    digitarValor(w.txtvlripi, QStringLiteral("100"));
    digitarValor(w.txtVlrTotalNota, QStringLiteral("1100"));
    clicar(w, QStringLiteral("Confirmar"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Entrada nr. 00001 dados processados com sucesso !"));
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', ipi, valornota) from moventradas")),
              QStringLiteral("100.00|1100.00"));

    // Validated, once its item (keyed in the item form) agrees with the header.
    c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, descricao, totalitem, ipi, tributacao) "
                          "values (1, '00001', '7', 'CAFE', 1000, 10, '000')"));
    clicar(w, QStringLiteral("Digitar Nova Nota"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtNumero"));
    w.popAbrir->actions()[0]->trigger(); // "Abrir pelo número da entrada"
    EXPECT_EQ(w.lblitens->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Label19->text(), QStringLiteral("1000.00"));
    clicar(w, QStringLiteral("Validações tributárias"));
    EXPECT_EQ(w.lblStatusValidacao->text(), QStringLiteral("Status :  Validação ok !"));
    EXPECT_EQ(s(QStringLiteral("select sefvalidado from moventradas")), QStringLiteral("S"));

    // The supplier renamed: its entry follows.
    parceiros::Dados d;
    d.razaosocial = QStringLiteral("ALFA DISTRIBUIDORA LTDA");
    d.empresa = QStringLiteral("ALFA NORTE");
    d.estado = QStringLiteral("PE");
    parceiros::alterar(c, parceiros::Cadastro::Fornecedores, codigo(QStringLiteral("ALFA")), d);
    EXPECT_EQ(s(QStringLiteral("select fornecedor from moventradas")), QStringLiteral("ALFA NORTE"));
}

} // namespace compras_teste

namespace compras_teste {

// A new shop with no CFOP registered: the entry says where the list is kept, "&Sair" leaves without
// checking the field, and what the CFOP register adds ("...") is taken at once.
TEST_F(EntradaTelaTest, LojaNovaSemCfopDizOndeCadastrarESaiSemVerificar)
{
    c.exec(QStringLiteral("delete from nfoperacao"));
    compras::servicos().abrirOperacoes = [this](QWidget*) {
        c.exec(QStringLiteral("insert into nfoperacao (codigo, descricao, tipo) values "
                              "('1.102', 'COMPRA PARA COMERCIALIZACAO', 'E')"));
    };
    Responder r;
    {
        T_FrmEntrada w;
        mostrar(w);
        r.answer(true);  // "Deseja criar uma nova entrada ?"
        r.answer(false); // "Importar XML da NF-e ...?"
        clicar(w, QStringLiteral("Nova"));
        clicarEm(w.txtCNPJ);
        digitarEnter(cnpjAlfa);
        clicarEm(w.txtCfopEnt);
        digitar(QStringLiteral("1.102"));
        clicarEm(w.txtTotalProdutos);
        EXPECT_EQ(r.lastText(), entrada::textoCfopNaoEncontrado(true));
        EXPECT_TRUE(r.lastText().contains(QStringLiteral("CFOP ( Código fiscal de Operação)")));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtCfopEnt"));
        // Emptied and left by "&Sair".
        tecla(Qt::Key_Home);
        tecla(Qt::Key_End, Qt::ShiftModifier);
        tecla(Qt::Key_Delete);
        // "&Sair" runs no field check; the header typed so far is discarded only when the operator says so.
        r.clear();
        r.answer(false);
        clicar(w.btFechar);
        EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Descartar a entrada que está sendo digitada ?")});
        EXPECT_TRUE(w.isVisible());
        r.answer(true);
        tecla(Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    }
    T_FrmEntrada w;
    mostrar(w);
    r.clear();
    r.answer(true);
    r.answer(false);
    clicar(w, QStringLiteral("Nova"));
    clicarEm(w.txtCNPJ);
    digitarEnter(cnpjAlfa);
    clicarEm(w.txtnf);
    digitar(QStringLiteral("55"));
    clicarEm(w.txtCfopEnt);
    clicar(w.SpeedButton2);
    digitar(QStringLiteral("1.102"));
    EntradaTelaTest::digitarValor(w.txtTotalProdutos, QStringLiteral("80"));
    clicarEm(w.txtVlrTotalNota);
    clicar(w, QStringLiteral("Confirmar"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Entrada nr. 00001"));
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', nf, cfopentrada, valornota) from moventradas")),
              QStringLiteral("55|1.102|80.00"));
    compras::servicos().abrirOperacoes = nullptr;
}

} // namespace compras_teste

namespace compras_teste {

// A CNPJ no supplier has: told once, with the offer to register one; declined, the cursor leaves the field
// without a word (the supplier may be chosen by name); a second CNPJ is offered again, and the supplier
// registered with it in the register that opens (its CNPJ already filled in) is the entry's at once.
TEST_F(EntradaTelaTest, UmCnpjSemFornecedorOfereceOCadastroUmaVez)
{
    Responder r;
    T_FrmEntrada w;
    mostrar(w);
    r.answer(true);  // "Deseja criar uma nova entrada ?"
    r.answer(false); // "Importar XML da NF-e ...?"
    r.answer(true);  // "Nenhum fornecedor encontrado com este cnpj !"
    r.answer(false); // no registration
    clicar(w, QStringLiteral("Nova"));
    clicarNoMeio(w.txtCNPJ);
    digitarEnter(QStringLiteral("11222333000262"));
    EXPECT_EQ(r.texts().mid(2), (QStringList{QStringLiteral("Nenhum fornecedor encontrado com este cnpj !"),
                                             QStringLiteral("Deseja cadastrar um novo fornecedor ?")}));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCNPJ"));
    r.clear();
    clicarEm(w.txtnf);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnf"));
    clicarEm(w.txtCNPJ);
    clicarEm(w.txtnf);
    EXPECT_EQ(r.texts(), QStringList());

    r.onDialog([](QDialog& d) {
        auto& forn = dynamic_cast<T_FrmFornecedores&>(d);
        mostrar(forn);
        clicar(d, QStringLiteral("&Novo"));
        EXPECT_EQ(forn.maskCNPJ->text(), QStringLiteral("11.444.777/0002-42"));
        digitarEnter(QStringLiteral("GAMA ALIMENTOS LTDA"));
        digitarEnter(QStringLiteral("GAMA"));
        clicar(d, QStringLiteral("OK"));
        clicar(d, QStringLiteral("&Cancelar"));
        clicar(d, QStringLiteral("&Fechar"));
        return int(QDialog::Accepted);
    });
    clicarEm(w.txtCNPJ);
    tecla(Qt::Key_Home);
    tecla(Qt::Key_End, Qt::ShiftModifier);
    digitarEnter(QStringLiteral("11444777000242"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Nenhum fornecedor encontrado com este cnpj !"),
                                      QStringLiteral("Deseja cadastrar um novo fornecedor ?"),
                                      QStringLiteral("Cadastro efetuado sucesso!")}));
    EXPECT_EQ(w.txtfornecedor->currentText(), QStringLiteral("GAMA"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtserie"));
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', empresa, cgc) from fornecedores where empresa = 'GAMA'")),
              QStringLiteral("GAMA|11444777000242"));
}

} // namespace compras_teste
