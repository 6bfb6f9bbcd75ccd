// The credit posting and factoring windows driven as a person does: a credit sale of 300 in three with
// a down payment through the interest table, a cash loan with a monthly rate and a cheque loan, each
// posted with "&Lançar"; a factoring batch of three cheques typed, listed and recorded.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "credit/Factoring.h"
#include "credit/Servicos.h"
#include "credit/screens/ImpressaoCredito.h"
#include "credit/screens/T_FrmLcDB.h"
#include "credit/screens/T_frmfactoring.h"
#include "credit/screens/T_frmlcfact.h"
#include "credit/tests/CreditoJanelaFixture.h"
#include "customers/Servicos.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/Servicos.h"
#include "platform/report/TextReport.h"
#include "platform/testkit/FalhasProvocadas.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

namespace lancamento_janela_test {

using namespace testkit;

class LancamentoJanelaTest : public creditotest::CreditoJanelaTeste {
public:
    void SetUp() override
    {
        CreditoJanelaTeste::SetUp();
        testkit::clearTables({"crmovclientes", "clientes", "configfinanc", "senhas", "filiais", "contdocs", "caixa",
                              "caixas", "cheques", "movcartoes", "auditoria", "processo", "bancos", "classe",
                              "vendascupom", "vendas"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, clitrocach) values ('ANA', '00001', 'S')"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values ('00001', 'CENTRO', "
                              "'LOJA CENTRO')"));
        c.exec(QStringLiteral("insert into bancos (codigo, descricao) values (341, 'ITAU')"));
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, credito, debito, ativo) values "
                              "(7, 'MARIA', '12345678909', 2000, 0, 'S')"));
        configurar(QStringLiteral("N"));
        clientes::servicos().escolherDependente = [](QWidget*, qint64, const QString&) { return QString(); };
    }
    void TearDown() override
    {
        clientes::servicos().escolherDependente = {};
        credito::servicos().escolherTabelaJuros = {};
        credito::servicos().reimprimirDocumento = {};
        credito::servicos().cadastroBancos = {};
        credito::servicos().cadastroCartoes = {};
        fiscal::servicos() = fiscal::Servicos{};
        _dm5().ClientDataSetECF = DataSet();
        credito::definirSaidaImpressao({});
    }
    void configurar(const QString& perClasse)
    {
        c.exec(QStringLiteral("delete from configfinanc"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, PerClasse, diascorridosvencimentos) values "
                              "('00001', :p, 'N')"),
               {{QStringLiteral("p"), perClasse}});
        carregarConfiguracao();
    }
    DataSet cliente() { return c.select(QStringLiteral("select * from clientes where codigo = 7")); }
    // This workstation with a Bematech fiscal printer; the printer's notices are kept in avisos.
    void usarImpressoraFiscal()
    {
        c.exec(QStringLiteral("delete from ecf where id = '10.0.0.5'"));
        c.exec(QStringLiteral("insert into ecf (id, modelo) values ('10.0.0.5', '1 - Bematech')"));
        _dm5().ClientDataSetECF = c.select(QStringLiteral("select * from ecf where id = '10.0.0.5'"));
        fiscal::servicos().impressora = [] {
            return fiscal::impressoraDe(parametrosAtuais().ecf, glb_ip, false, glb_filial);
        };
        fiscal::servicos().mostrarRetorno = [this](const fiscal::Retorno& ret) {
            for (const fiscal::Aviso& a : ret.avisos)
                avisos << a.texto;
        };
    }
    QStringList avisos;
};

// 300 in three through a table row without interest, "Venda c/ Entrada": a down payment of 100 and two
// instalments of 100; the customer owes 200.
TEST_F(LancamentoJanelaTest, VendaComEntradaPelaTabela)
{
    configurar(QStringLiteral("S"));
    credito::servicos().escolherTabelaJuros = [this](QWidget*) {
        return c.select(QStringLiteral("select '0001' as classe, 30 as intervalo, 3 as parcelas, 0 as juros, "
                                       "0 as coeficiente, 'N' as entradaobrigatoria"));
    };
    Responder r;
    T_FrmLcDB w(cliente(), QStringLiteral("Crediario"), QStringLiteral("Financiamento"));
    mostrar(w);
    EXPECT_EQ(w.BitBtn3->text(), QStringLiteral("Confirma: Financiamento"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtValor"));
    digitar(QStringLiteral("300"));
    clicar(w.chkentrada);
    clicar(w.SpeedButton1);
    ASSERT_TRUE(w.Panel5->isVisible()) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.txtValor->text(), QStringLiteral("200.00"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 3);
    clicar(w.BitBtn1);
    ASSERT_GT(w.documento, 0) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.lastText(), QStringLiteral(" Lançamento efetuado com sucesso !\r\r\nDocumento:'%1'").arg(w.documento));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(texto(QStringLiteral("select totalbruto, encargos, classe, dpfinanceiro, NrParcelas, concluido from "
                                   "contdocs")),
              QStringLiteral("300.00 0.00 0001 Crediario 3 S"));
    EXPECT_EQ(texto(QStringLiteral("select tipopagamento, valor, historico from caixa order by id")),
              QStringLiteral("DH 100.00 Entrada\nCR 100.00 \nCR 100.00 "));
    EXPECT_EQ(texto(QStringLiteral("select nrparcela, valor from crmovclientes order by inc")),
              QStringLiteral("1/2 100.0000\n2/2 100.0000"));
    EXPECT_EQ(texto(QStringLiteral("select debito from clientes")), QStringLiteral("200.0000"));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from caixas")), QStringLiteral("0"));
}

// A cash loan of 300 in three at 3 % a month: the instalments carry the interest to their due dates,
// the value shown is their sum and the charges are the difference; the debt is that sum.
TEST_F(LancamentoJanelaTest, EmprestimoEmDinheiroComTaxa)
{
    Responder r;
    T_FrmLcDB w(cliente(), QStringLiteral("Emprestimo DH"), QStringLiteral("Emprestimo DH"));
    mostrar(w);
    digitarEnter(QStringLiteral("300"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("taxajuros"));
    digitarEnter(QStringLiteral("3"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtParcel"));
    digitarEnter(QStringLiteral("3"));
    EXPECT_EQ(w.txtVrParcel->text(), QStringLiteral("100.00"));
    clicar(w.BitBtn3);
    ASSERT_TRUE(w.Panel5->isVisible()) << r.texts().join(QLatin1Char('|')).toStdString();
    const QString total = w.txtValor->text();
    EXPECT_GT(total.toDouble(), 300.0) << w.taxajuros->text().toStdString() << "/" << w.TxtParcel->currentText().toStdString();
    clicar(w.BitBtn1);
    ASSERT_GT(w.documento, 0) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("select sum(valor) from crmovclientes")), total + QStringLiteral("00"));
    EXPECT_EQ(texto(QStringLiteral("select totalbruto, encargos + 300 = totalbruto, dpfinanceiro from contdocs")),
              total + QStringLiteral(" 1 Emprestimo DH"));
    EXPECT_EQ(texto(QStringLiteral("select debito from clientes")), total + QStringLiteral("00"));
}

// A cash loan the server stops (another workstation holding the documents past the wait, the session
// killed while it waits, a header the server refuses) is told in Portuguese with the server's text
// after it; nothing is posted, and "Lançar" pressed again posts it once.
TEST_F(LancamentoJanelaTest, LancamentoParadoPeloServidorDitoEmPortugues)
{
    for (const testkit::FalhaProvocada& falha :
         testkit::falhasProvocadas(_dm3().ConnecDm3, QStringLiteral("contdocs"), QStringLiteral("total < 0"))) {
        SCOPED_TRACE(falha.nome);
        testkit::clearTables({"contdocs", "crmovclientes", "caixa", "caixas"});
        c.exec(QStringLiteral("update clientes set debito = 0"));
        Responder r;
        T_FrmLcDB w(cliente(), QStringLiteral("Emprestimo DH"), QStringLiteral("Emprestimo DH"));
        mostrar(w);
        digitarEnter(QStringLiteral("300"));
        digitarEnter(QStringLiteral("3"));
        digitarEnter(QStringLiteral("3"));
        clicar(w.BitBtn3);
        ASSERT_TRUE(w.Panel5->isVisible()) << r.texts().join(QLatin1Char('|')).toStdString();
        falha.provocar();
        clicar(w.BitBtn1);
        falha.liberar();
        EXPECT_EQ(w.documento, 0);
        ASSERT_EQ(r.texts().size(), 1) << r.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(r.lastText().startsWith(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") +
                                            testkit::fraseDaFalha(falha.tipo) +
                                            QStringLiteral("\r\rMensagem do servidor (")))
            << r.lastText().toStdString();
        EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs")), QStringLiteral("0"));
        EXPECT_EQ(texto(QStringLiteral("select count(*) from crmovclientes")), QStringLiteral("0"));
        clicar(w.BitBtn1);
        ASSERT_GT(w.documento, 0) << r.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs")), QStringLiteral("1"));
        EXPECT_EQ(texto(QStringLiteral("select count(*) from crmovclientes")), QStringLiteral("3"));
    }
}

// A cheque loan: the cheque panel comes with the value, the plan is two cheques numbered on from the
// first, and the customer's cheque debt grows.
TEST_F(LancamentoJanelaTest, EmprestimoEmCheque)
{
    Responder r;
    T_FrmLcDB w(cliente(), QStringLiteral("Emprestimo CH"), QStringLiteral("Emprestimo CH"));
    mostrar(w);
    EXPECT_TRUE(w.ChkCH2->isChecked());
    EXPECT_FALSE(w.ChkCH2->isEnabled());
    digitarEnter(QStringLiteral("400"));
    EXPECT_TRUE(w.pnlCheque->isVisible());
    EXPECT_EQ(w.TxtNome->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtBanco"));
    EXPECT_EQ(w.TxtBanco->currentText(), QStringLiteral("ITAU")); // the first bank
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("0101"));
    digitar(QStringLiteral("500"));
    clicar(w.BitOkcheque2);
    EXPECT_FALSE(w.pnlCheque->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("taxajuros"));
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("2"));
    clicar(w.BitBtn3);
    ASSERT_TRUE(w.Panel5->isVisible()) << r.texts().join(QLatin1Char('|')).toStdString();
    clicar(w.BitBtn1);
    ASSERT_GT(w.documento, 0) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("select cheque, banco, agencia, valor, cpf, dpfinanceiro from cheques order by cheque")),
              QStringLiteral("500 ITAU 0101 200.0000 12345678909 Emprestimo CH\n"
                             "501 ITAU 0101 200.0000 12345678909 Emprestimo CH"));
    EXPECT_EQ(texto(QStringLiteral("select debito, debitoch from clientes")), QStringLiteral("0.0000 400.0000"));
}

// The "+" beside the bank opens the banks register, and the bank registered there is in the list when
// it closes; the card's "+" opens the cards register the same way. Not installed: the "+" stays
// disabled.
TEST_F(LancamentoJanelaTest, MaisDoBancoEDoCartaoAbremOsCadastros)
{
    {
        T_FrmLcDB w(cliente(), QStringLiteral("Emprestimo CH"), QStringLiteral("Emprestimo CH"));
        mostrar(w);
        EXPECT_FALSE(w.SpeedButton3->isEnabled());
        EXPECT_FALSE(w.SpeedButton4->isEnabled());
    }
    QStringList abertos;
    credito::servicos().cadastroBancos = [&](QWidget*) {
        abertos << QStringLiteral("bancos");
        c.exec(QStringLiteral("insert into bancos (codigo, descricao) values (237, 'BRADESCO')"));
    };
    c.exec(QStringLiteral("delete from cartoes"));
    credito::servicos().cadastroCartoes = [&](QWidget*) {
        abertos << QStringLiteral("cartoes");
        c.exec(QStringLiteral("insert into cartoes (descricao) values ('VISA')"));
    };
    Responder r;
    T_FrmLcDB w(cliente(), QStringLiteral("Emprestimo CH"), QStringLiteral("Emprestimo CH"));
    mostrar(w);
    digitarEnter(QStringLiteral("400"));
    ASSERT_TRUE(w.pnlCheque->isVisible());
    clicar(w.SpeedButton3);
    EXPECT_EQ(w.TxtBanco->findText(QStringLiteral("BRADESCO")) >= 0, true);
    EXPECT_EQ(w.TxtBanco->currentText(), QStringLiteral("ITAU")); // the bank chosen before stays
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtBanco"));
    w.Panel6->show();
    clicar(w.SpeedButton4);
    EXPECT_EQ(w.ComboCartao->currentText(), QStringLiteral("VISA"));
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("bancos"), QStringLiteral("cartoes")}));
}

// After the success message the new document's printouts are offered, as the document list's reprint
// offers them, before the window closes.
TEST_F(LancamentoJanelaTest, ImpressosDoDocumentoOferecidosAoFim)
{
    QStringList ordem;
    credito::servicos().reimprimirDocumento = [&](QWidget*, int documento) {
        ordem << QStringLiteral("reimpressão %1").arg(documento);
    };
    Responder r;
    T_FrmLcDB w(cliente(), QStringLiteral("Crediario"), QStringLiteral("Financiamento"));
    mostrar(w);
    digitarEnter(QStringLiteral("300"));
    digitarEnter(QStringLiteral("3"));
    clicar(w.BitBtn3);
    ASSERT_TRUE(w.Panel5->isVisible()) << r.texts().join(QLatin1Char('|')).toStdString();
    clicar(w.BitBtn1);
    ASSERT_GT(w.documento, 0) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.lastText(), QStringLiteral(" Lançamento efetuado com sucesso !\r\r\nDocumento:'%1'").arg(w.documento));
    EXPECT_EQ(ordem, QStringList{QStringLiteral("reimpressão %1").arg(w.documento)});
    EXPECT_FALSE(w.isVisible());
}

// On a workstation with a fiscal printer the plan's store credit is its "Crediario" payment, as the
// payment screen's instalments register it; an "Á vista" plan registers none.
TEST_F(LancamentoJanelaTest, CrediarioRegistradoNaImpressoraFiscal)
{
    usarImpressoraFiscal();
    // A coupon of 300.00 waiting for its payments.
    devices::SimulatedFiscalPrinter& ecf = devices::fiscalPrinter(devices::Vendor::Bematech);
    ecf.reset();
    ASSERT_EQ(ecf.abrirCupom(QString(), QString(), QString()), devices::Resultado::Ok);
    ASSERT_EQ(ecf.venderItem(QStringLiteral("1"), QStringLiteral("TV"), QStringLiteral("03"), 1000,
                             Currency::fromUnits(300), QStringLiteral("UN"), Currency(), false),
              devices::Resultado::Ok);
    ASSERT_EQ(ecf.iniciarFechamento(QLatin1Char('D'), false, Currency()), devices::Resultado::Ok);
    Responder r;
    {
        T_FrmLcDB w(cliente(), QStringLiteral("Crediario"), QStringLiteral("Financiamento"));
        mostrar(w);
        digitarEnter(QStringLiteral("300"));
        digitarEnter(QStringLiteral("3"));
        clicar(w.BitBtn3);
        ASSERT_TRUE(w.Panel5->isVisible()) << r.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(ecf.totalPago(), Currency::fromUnits(300));
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("Crediario"))) << ecf.tapeText().toStdString();
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
    // "Á vista": the plan ends at its one row, nothing reaches the printer.
    const QString fita = ecf.tapeText();
    configurar(QStringLiteral("S"));
    T_FrmLcDB v(cliente(), QStringLiteral("Crediario"), QStringLiteral("Financiamento"));
    mostrar(v);
    digitar(QStringLiteral("100"));
    clicarEm(v.txtclasse);
    digitar(QStringLiteral("0001"));
    clicar(v.ChkDH);
    ASSERT_TRUE(v.Panel5->isVisible()) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ecf.tapeText(), fita);
}

// The road as it is used: a workstation with a fiscal printer and no coupon open (this screen opens
// none). A credit sale, a cash loan and a cheque loan are each posted whole, nothing is sent to the
// printer and no refusal is shown.
TEST_F(LancamentoJanelaTest, CrediarioSemCupomAbertoNadaEnviaAImpressora)
{
    usarImpressoraFiscal();
    devices::SimulatedFiscalPrinter& ecf = devices::fiscalPrinter(devices::Vendor::Bematech);
    struct Caso {
        const char* tipo;
        std::function<void(T_FrmLcDB&)> plano; // the value and the plan typed, up to "Confirma"
    };
    const Caso casos[] = {
        {"Crediario",
         [](T_FrmLcDB&) {
             digitarEnter(QStringLiteral("300"));
             digitarEnter(QStringLiteral("3"));
         }},
        {"Emprestimo DH",
         [](T_FrmLcDB&) {
             digitarEnter(QStringLiteral("300"));
             digitarEnter(QStringLiteral("3")); // the monthly rate
             digitarEnter(QStringLiteral("3"));
         }},
        {"Emprestimo CH",
         [](T_FrmLcDB& w) {
             digitarEnter(QStringLiteral("300"));
             ASSERT_TRUE(w.pnlCheque->isVisible());
             tecla(Qt::Key_Return); // the first bank
             digitarEnter(QStringLiteral("0101"));
             digitar(QStringLiteral("500"));
             clicar(w.BitOkcheque2);
             tecla(Qt::Key_Return); // no rate
             digitarEnter(QStringLiteral("3"));
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        testkit::clearTables({"contdocs", "crmovclientes", "cheques", "caixa", "caixas"});
        ecf.reset();
        avisos.clear();
        const QString fita = ecf.tapeText();
        Responder r;
        const QString tipo = QString::fromLatin1(k.tipo);
        T_FrmLcDB w(cliente(), tipo, tipo == QLatin1String("Crediario") ? QStringLiteral("Financiamento") : tipo);
        mostrar(w);
        k.plano(w);
        clicar(w.BitBtn3);
        ASSERT_TRUE(w.Panel5->isVisible()) << r.texts().join(QLatin1Char('|')).toStdString();
        clicar(w.BitBtn1);
        ASSERT_GT(w.documento, 0) << r.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(r.lastText(), QStringLiteral(" Lançamento efetuado com sucesso !\r\r\nDocumento:'%1'").arg(w.documento));
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
        EXPECT_EQ(ecf.tapeText(), fita);
        EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum);
        EXPECT_EQ(texto(QStringLiteral("select dpfinanceiro from contdocs")), tipo);
        EXPECT_EQ(texto(QStringLiteral("select count(*) from crmovclientes")),
                  tipo == QLatin1String("Emprestimo CH") ? QStringLiteral("0") : QStringLiteral("3"));
        EXPECT_EQ(texto(QStringLiteral("select count(*) from cheques")),
                  tipo == QLatin1String("Emprestimo CH") ? QStringLiteral("3") : QStringLiteral("0"));
    }
}

// A customer over his limit: the message, the release refused, nothing posted and "&Lançar" locked.
TEST_F(LancamentoJanelaTest, LimiteExcedidoSemLiberacao)
{
    c.exec(QStringLiteral("update clientes set credito = 100"));
    Responder r;
    r.onDialog([](QDialog&) { return 0; }); // the release dialog, refused
    T_FrmLcDB w(cliente(), QStringLiteral("Emprestimo DH"), QStringLiteral("Emprestimo DH"));
    mostrar(w);
    digitarEnter(QStringLiteral("150"));
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("1"));
    clicar(w.BitBtn3);
    clicar(w.BitBtn1);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Valor ultrapassou o saldo de crédito do cliente ! ")});
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from caixas")), QStringLiteral("1"));
}

// Three cheques typed in the batch (1000 at 3 % a month, compound, due in a month), listed, then
// recorded as one "Troca CH" document whose cheques keep their charges.
TEST_F(LancamentoJanelaTest, LoteDeFactoring)
{
    const int dias = int(glb_data.daysTo(glb_data.addMonths(1)));
    const QString enc =
        credito::encargoFactoring(Currency::fromUnits(1000), dias, Currency::fromUnits(3), credito::FormulaFactoring::Compostos)
            .format(u"##0.00");
    const Currency e = Currency::fromString(enc);
    QString listagem;
    credito::definirSaidaImpressao([&](const report::TextReport& t) { listagem = t.textDump(); });
    Responder r;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmlcfact&>(d);
        mostrar(f);
        EXPECT_EQ(nomeFocado(), QStringLiteral("TxJurosMes"));
        digitar(QStringLiteral("3"));
        for (const char* numero : {"11", "12", "13"}) {
            clicarEm(f.TxtValor);
            tecla(Qt::Key_A, Qt::ControlModifier);
            digitarEnter(QStringLiteral("1000"));
            clicarEm(f.TxtVencimento);
            tecla(Qt::Key_Home);
            digitarEnter(glb_data.addMonths(1).toString(QStringLiteral("dd/MM/yyyy")));
            EXPECT_EQ(f.lblencargos->text(), enc);
            EXPECT_EQ(f.lblliquido->text(), (Currency::fromUnits(1000) - Currency::fromString(enc)).format(u"##0.00"));
            digitarEnter(QStringLiteral("ITAU"));
            digitarEnter(QStringLiteral("0101"));
            digitarEnter(QStringLiteral("5555"));
            digitarEnter(QStringLiteral("12345678909"));
            digitarEnter(QStringLiteral("JOSE"));
            digitar(QString::fromLatin1(numero));
            clicar(f.btlancar);
        }
        clicar(f.btFechar);
        return 0;
    });
    T_frmfactoring w(cliente());
    mostrar(w);
    clicar(w.btDigitar);
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("3000.00"));
    EXPECT_EQ(w.lblJuros->text(), (e * std::int64_t(3)).format(u"##0.00"));
    EXPECT_EQ(w.lblLiquido->text(), (Currency::fromUnits(3000) - e * std::int64_t(3)).format(u"##0.00"));
    clicar(w.btImprimir);
    EXPECT_TRUE(listagem.contains(QStringLiteral("LISTAGEM DE CHEQUES - FACTORING"))) << listagem.toStdString();
    EXPECT_TRUE(listagem.contains(QStringLiteral("à Pagar :"))) << listagem.toStdString();
    clicar(w.btProcessar); // no classes: straight to the question
    EXPECT_EQ(r.lastText(), QStringLiteral("Lançar cheques ?"));
    ASSERT_GT(w.documento, 0) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("select totalbruto, encargos, dpfinanceiro, codigocliente from contdocs")),
              QStringLiteral("3000.00 %1 Troca CH 7").arg((e * std::int64_t(3)).format(u"##0.00")));
    EXPECT_EQ(texto(QStringLiteral("select cheque, valor, encargos from cheques order by cheque")),
              QStringLiteral("11 1000.0000 %1\n12 1000.0000 %1\n13 1000.0000 %1").arg(enc + QStringLiteral("00")));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
}

} // namespace lancamento_janela_test
