// The invoice entry driven as a person drives it: the typed invoice from its menu entry, the recipient
// from the customer picker, the series box and the number, an invoice of a stored document (included
// or not, a coupon document), a branch without series and an incomplete emitter.

#include "invoices/NotaFiscal.h"
#include "invoices/screens/MenuNotas.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "invoices/tests/NotaJanelaFixture.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace nota_janela_test {

using namespace testkit;

class NotaFiscalJanelaTest : public notas_teste::NotaJanelaTeste {
protected:
    void SetUp() override
    {
        NotaJanelaTeste::SetUp();
        clearTables({"vendas", "caixas", "venda", "vendaarquivo", "caixa", "caixaarquivo", "contdocs", "serienf",
                     "naturezanf", "clientes", "nfoperacao", "configfinanc", "filiais"});
        configuracaoNotas(QStringLiteral("002"));
        filialEmitente();
        c.exec("insert into serienf (serie, descricao, sequencial, codigofilial) values "
               "('001', 'PRIMEIRA', 41, '00001'), ('002', 'SEGUNDA', 7, '00001'), ('003', 'OUTRA', 99, '00002')");
        c.exec("insert into nfoperacao (codigo, descricao, tipo, geraicms) values "
               "('5.102', 'VENDA DE MERCADORIA', 'S', 'S')");
        c.exec("insert into clientes (codigo, nome, cpf, cnpj, endereco, numero, bairro, cidade, estado, telefone, "
               "inscricao, email, icms, csticms, cfopnfe, icmsst, mva) values "
               "(7, 'MERCADINHO BOM', '', '12345678000190', 'RUA A', '10', 'CENTRO', 'RECIFE', 'BA', '81.3333', "
               "'12.345-6', 'a@b.com', 12, '000', '6.102', 0, 0)");
        // Leftovers of an interrupted sale on this workstation and rows of another.
        c.exec("insert into vendas (id, codigo) values ('EST1', 'VELHO'), ('EST2', 'OUTRA')");
        c.exec("insert into caixas (EnderecoIP, valor) values ('EST1', 5)");
        carregarConfiguracao();
        clienteEscolhido();
    }
};

TEST_F(NotaFiscalJanelaTest, NotaDigitadaPeloMenuComDestinatarioDoCadastro)
{
    Responder r;
    bool aberta = false;
    r.onDialog([&](QDialog& d) {
        auto& w = static_cast<T_frmNotaFiscal&>(d);
        mostrar(w);
        aberta = true;
        // The leftovers of this workstation are gone; the other's stay.
        EXPECT_EQ(linhas("select id, codigo from vendas"), QStringList{"EST2 OUTRA"});
        EXPECT_EQ(linhas("select count(*) from caixas"), QStringList{"0"});
        EXPECT_EQ(w.grpitens->title(), "0 ítens na nota");
        EXPECT_TRUE(w.avulsa);
        EXPECT_EQ(w.arquivovenda, "vendanf");
        // The default series of the parameters, its next number; the branch's series only.
        EXPECT_EQ(w.cboSerie->count(), 2);
        EXPECT_EQ(w.cboSerie->currentText(), "002  - SEGUNDA");
        EXPECT_EQ(w.lblNumero->text(), "8");
        EXPECT_EQ(w.cboCRT->currentText(), "3 - Regime Normal.");
        EXPECT_EQ(w.cboModeloNF->currentText(), "55 - NF_e Nota Fiscal Eletronica");
        EXPECT_EQ(w.cboTipo->currentText(), "1-Saida");
        EXPECT_EQ(w.txtNumeroSelo->text(), "11");
        EXPECT_EQ(w.txtOperador->text(), "ANA");
        EXPECT_TRUE(w.btGerar->isEnabled());
        // Another series picked with the mouse shows its next number.
        escolherComMouse(w.cboSerie, "001  - PRIMEIRA");
        EXPECT_EQ(w.lblNumero->text(), "42");
        // The recipient from the customer register.
        clicar(w, "Buscar dados cliente");
        EXPECT_EQ(w.txtNome->text(), "MERCADINHO BOM");
        EXPECT_EQ(w.txtcodCliente->text(), "7");
        EXPECT_EQ(w.txtCnpjCpf->text(), "12345678000190");
        EXPECT_EQ(w.TxtEstado->text(), "BA");
        EXPECT_EQ(w.txtInscricao->text(), "123456");
        EXPECT_EQ(w.txtEmailDest->text(), "a@b.com");
        EXPECT_EQ(w.codfornecedor, "0");
        // A typed invoice has no CFOP yet: the customer's taxes wait for it, with no notice.
        EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join("|").toStdString();
        clicar(w, "&Sair");
        return int(QDialog::Rejected);
    });
    notas::abrirNotaDigitada(nullptr);
    EXPECT_TRUE(aberta);
}

TEST_F(NotaFiscalJanelaTest, NotaDeUmDocumento)
{
    c.exec("insert into contdocs (documento, data, totalbruto, desconto, codigocliente, serienf, nrnotafiscal, "
           "ecfcontadorcupomfiscal) values (50, '2026-12-10', 33, 3, 7, '001', 30, ''), "
           "(51, '2026-12-10', 10, 0, 0, '', 0, '000123')");
    c.exec("insert into venda (documento, codigo, produto, quantidade, preco, cancelado, id) values "
           "(50, '1', 'ARROZ', 2, 10.5, 'N', 'CAIXA'), (50, '2', 'FEIJAO', 3, 4, 'N', 'CAIXA'), "
           "(51, '3', 'CAFE', 1, 10, 'N', 'CAIXA')");
    struct Caso {
        qint64 documento;
        bool incluir;
        const char* legenda;
        const char* cfop;
        bool modificar;
        const char* numero;
        const char* liquido; // the items' sum replaces the document's totals, included or not
    };
    // Document 50 was invoiced in series 001 as number 30: that series re-issues it.
    const Caso casos[] = {
        {50, true, "2 ítens na nota", "6.102", true, "8", "33.00"},
        {50, false, "0 ítens na nota", "6.102", true, "8", "0.00"},
        {51, true, "1 ítens na nota", "5.929 - NF-e Ref. Cupom Fiscal", false, "8", "10.00"},
    };
    for (const auto& k : casos) {
        c.exec("delete from vendas where id='EST1'");
        Responder r;
        r.answer(k.incluir);
        T_frmNotaFiscal w;
        w.avulsa = false;
        w.Documento = k.documento;
        w.arquivovenda = "venda";
        mostrar(w);
        ASSERT_FALSE(r.texts().isEmpty());
        EXPECT_EQ(r.texts().first(), QStringLiteral("Incluir o Documento %1 ?").arg(k.documento));
        EXPECT_EQ(w.grpitens->title(), QString::fromUtf8(k.legenda)) << k.documento << k.incluir;
        EXPECT_EQ(w.cbocfop->text(), QString::fromUtf8(k.cfop)) << k.documento << k.incluir;
        EXPECT_EQ(w.modificarItens, k.modificar);
        EXPECT_EQ(w.lblNumero->text(), QString::fromUtf8(k.numero));
        EXPECT_FALSE(w.reimitida);
        EXPECT_EQ(w.txtEmissao->text(), "10/12/2026");
        EXPECT_EQ(w.liquido->text(), k.liquido);
        if (k.documento == 50) {
            EXPECT_EQ(w.txtNome->text(), "MERCADINHO BOM");
            // The series chosen as the box's selection does (the mouse road is the typed invoice's test).
            w.cboSerie->setCurrentIndex(0);
            w.AtualizarNumeroNota();
            EXPECT_TRUE(w.reimitida);
            EXPECT_EQ(w.lblNumero->text(), "30");
            w.cboSerie->setCurrentIndex(1);
            w.AtualizarNumeroNota();
            EXPECT_FALSE(w.reimitida);
            EXPECT_EQ(w.lblNumero->text(), "8");
        }
        // The items take the branch's exit CFOP; the header shows the customer's own.
        QStringList esperadas;
        if (k.documento == 51)
            esperadas = {"3 10.00 5.929"};
        else if (k.incluir)
            esperadas = {"1 21.00 5.102", "2 12.00 5.102"};
        EXPECT_EQ(linhas("select codigo, total, cfop from vendas where id='EST1' order by codigo"), esperadas);
    }
}

TEST_F(NotaFiscalJanelaTest, FilialSemSerieEEmitenteIncompleto)
{
    c.exec("delete from serienf where codigofilial='00001'");
    c.exec("update filiais set inscricaomunicipal=''");
    Responder r;
    T_frmNotaFiscal w;
    w.avulsa = true;
    w.lblNumero->setText("77");
    mostrar(w);
    EXPECT_FALSE(w.cboSerie->isEnabled());
    EXPECT_EQ(w.cboSerie->currentText(), "002");
    EXPECT_EQ(w.lblNumero->text(), "77");
    EXPECT_FALSE(w.btGerar->isEnabled());
    EXPECT_EQ(r.lastText(), "Dados do emitente inclompletos!\n\rPor favor, acesse o menu Arquivo > Configurações > "
                            "Filiais \n\re verifique: CNAE, Inscrição Estadual e Inscrição Municipal.\n\rNão será "
                            "possivel gerar notas fiscais.");
}


// Rolling the mouse wheel down the header's page scrolls it: the lists the pointer passes over keep their
// items (the print layout stays "1 - Retrato") and the field being typed keeps the focus.
TEST_F(NotaFiscalJanelaTest, RodaDoMouseRolaOCabecalhoSemMudarAsListas)
{
    Responder r;
    T_frmNotaFiscal w;
    w.avulsa = true;
    w.arquivovenda = "vendanf";
    w.resize(1000, 420);
    mostrar(w);
    QScrollArea* area = nullptr;
    for (QWidget* p = w.cboLayout->parentWidget(); p && !area; p = p->parentWidget())
        area = qobject_cast<QScrollArea*>(p);
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    clicarEm(w.txtNumeroSelo);
    ASSERT_TRUE(w.txtNumeroSelo->hasFocus());
    const QList<QComboBox*> listas = {w.cboTipo, w.cbofinalidade, w.cboIndPag, w.cboLayout, w.cboModelo};
    QStringList antes;
    for (QComboBox* l : listas)
        antes << l->currentText();
    for (QComboBox* l : listas)
        rolarRoda(l, 2);
    QStringList depois;
    for (QComboBox* l : listas)
        depois << l->currentText();
    EXPECT_EQ(depois, antes);
    EXPECT_EQ(w.cboLayout->currentText(), "1 - Retrato");
    EXPECT_TRUE(w.txtNumeroSelo->hasFocus());
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
}


// An adjustment invoice opens the referenced-document panel below the pages: the window stays within a
// 1366x768 screen (the panel scrolls), its "Gerar NF-e" and "Sair" in view.
TEST_F(NotaFiscalJanelaTest, PainelDoDocumentoReferenciadoCabeNaTela)
{
    Responder r;
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    escolherComMouse(w.cbofinalidade, "3 - NF_e Ajuste");
    ASSERT_TRUE(w.pnlNFeReferenciada->isVisible());
    EXPECT_LE(w.minimumSizeHint().height(), 768 - 40);
    EXPECT_LE(w.height(), 768 - 40);
    for (QPushButton* b : {w.btGerar, w.btSair}) {
        const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
        EXPECT_TRUE(w.rect().contains(r)) << b->objectName().toStdString();
    }
    clicar(w, "Fechar");
    EXPECT_FALSE(w.pnlNFeReferenciada->isVisible());
}

} // namespace nota_janela_test

namespace nota_janela_test {

// The regime the invoice proposes follows the branch's company type: a branch registered as "1 - Lucro
// Presumido" with the register's CRT left at its first item is in the normal regime; a Simples company
// is in the Simples Nacional.
TEST_F(NotaFiscalJanelaTest, RegimeDaNotaSegueOTipoDaEmpresa)
{
    struct Caso {
        const char *tipo, *crt, *esperado;
    };
    for (const Caso& k : {Caso{"1 - Lucro Presumido", "1", "3 - Regime Normal."},
                          Caso{"3 - Lucro Real", "2", "3 - Regime Normal."},
                          Caso{"8 - ME - SIMPLES", "3", "1 - Simples Nacional"},
                          Caso{"9 - EPP SIMPLES", "2", "2 - Simples Nacional excesso de sublimite de receita bruta"},
                          Caso{"", "1", "1 - Simples Nacional"}}) {
        c.exec("update filiais set tipoempresa=:t, crt=:c where codigofilial='00001'", {{"t", k.tipo}, {"c", k.crt}});
        Responder r;
        T_frmNotaFiscal w;
        mostrarNotaDigitada(w);
        escolherAba(w.PageControl1, "Cabeçalho e destinatário");
        EXPECT_EQ(w.cboCRT->currentText(), k.esperado) << k.tipo;
    }
    EXPECT_EQ(notas::regimeDaFilial("1", "1 - Lucro Presumido"), "3");
    EXPECT_EQ(notas::regimeDaFilial("", "7 - Pessoa Fisica"), "");
}

} // namespace nota_janela_test

namespace nota_janela_test {

// The recipient's phone as a person reads it, also when typed; the operation's whole description.
TEST_F(NotaFiscalJanelaTest, TelefoneFormatadoECfopComADescricaoInteira)
{
    const QString longa = QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS EM OPERAÇÃO COM "
                                         "MERCADORIA SUJEITA AO REGIME DE SUBSTITUIÇÃO TRIBUTÁRIA, NA CONDIÇÃO DE "
                                         "CONTRIBUINTE SUBSTITUÍDO");
    c.exec("insert into nfoperacao (codigo, descricao, tipo, geraicms) values ('5.405', :d, 'S', 'S')", {{"d", longa}});
    operacaoEscolhida(QStringLiteral("5.405"));
    c.exec("update clientes set telefone='8132221111' where codigo=7");
    Responder r;
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    clicar(w, "CFOP");
    EXPECT_EQ(w.cbocfop->text(), QStringLiteral("5.405 - ") + longa);
    clicar(w, "Buscar dados cliente");
    escolherAba(w.PageControl1, "Cabeçalho e destinatário");
    EXPECT_EQ(w.txtFone->text(), "(81)3222-1111");
    w.txtFone->setFocus(); // the box sits below the visible part of the scrolled page
    clicarEm(w.txtFone);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar("81992221111");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(w.txtFone->text(), "(81)99222-1111");

    for (const auto& [dado, esperado] : std::vector<std::pair<QString, QString>>{{"8132221111", "(81)3222-1111"},
                                                                                {"(81) 3222.1111", "(81)3222-1111"},
                                                                                {"081992221111", "(81)99222-1111"},
                                                                                {"32221111", "3222-1111"},
                                                                                {"81.3333", "813333"},
                                                                                {"", ""}})
        EXPECT_EQ(notas::formatarTelefone(dado), esperado) << dado.toStdString();
}

} // namespace nota_janela_test
