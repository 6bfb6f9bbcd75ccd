// The bank account register and the manual entries: the register's road by keys and clicks, its
// refusals, the alteration of one of two accounts sharing a number, the deletion by branch, and the
// credits and debits typed by hand with the balance they leave.

#include "banking/Contas.h"
#include "banking/Servicos.h"
#include "banking/screens/T_frmContasBanco.h"
#include "banking/screens/T_frmContasBancoLanc.h"
#include "banking/tests/Apoio.h"
#include "core/DataModules.h"
#include "platform/testkit/FalhasProvocadas.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

using namespace testkit;
using bankingtest::BancoTest;

class ContasBancoTest : public BancoTest {
public:
    void SetUp() override
    {
        BancoTest::SetUp();
        c.exec(QStringLiteral("insert into bancos (codigo, descricao) values (1, 'BANCO DO BRASIL'), (104, 'CAIXA'),"
                              " (237, 'BRADESCO')"));
    }
    qint64 conta(const char* numero, const char* tipo, const char* filial = "00001")
    {
        Sessao se = sessaoAtual();
        se.filial = QString::fromLatin1(filial);
        banking::ContaBancaria k;
        k.banco = QStringLiteral("CAIXA");
        k.codigobanco = 104;
        k.agencia = QStringLiteral("0123");
        k.conta = QString::fromLatin1(numero);
        k.tipo = QString::fromUtf8(tipo);
        return banking::cadastrar(c, se, k);
    }
};

// A new account registered as a person does: bank by the mouse, agency, number, type, limit, the boleto
// settings and the remittance panel; then a credit and a debit posted by hand from "Lançamentos".
TEST_F(ContasBancoTest, CadastroELancamentosPeloTeclado)
{
    Responder r;
    T_frmContasBanco w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
    EXPECT_TRUE(w.btExtrato->isEnabled());
    clicar(w, QStringLiteral("Cadastrar"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Cadastramento de Conta"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("cbobanco"));
    escolherComMouse(w.cbobanco, QStringLiteral("CAIXA"));
    EXPECT_EQ(w.lblbanco->text(), QStringLiteral("104"));
    EXPECT_FALSE(w.txtConvenio->isVisibleTo(&w)); // bank 104 hides the agreement
    escolherComMouse(w.cbobanco, QStringLiteral("BRADESCO"));
    EXPECT_FALSE(w.txtConvenio->isVisibleTo(&w)); // another bank leaves it as it was
    escolherComMouse(w.cbobanco, QStringLiteral("BANCO DO BRASIL"));
    EXPECT_TRUE(w.txtConvenio->isVisibleTo(&w));
    clicarEm(w.txtAgencia);
    digitarEnter(QStringLiteral("1234"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtConta"));
    digitarEnter(QStringLiteral("55555-0"));
    escolherComMouse(w.cboTipo, QStringLiteral("CORRENTE"));
    clicarEm(w.txtLimite);
    digitar(QStringLiteral("1500,5"));
    clicarEm(w.txtcedente);
    digitar(QStringLiteral("abc123"));
    clicarEm(w.txtProximoNossoNumero);
    w.txtProximoNossoNumero->clear();
    clicarEm(w.txtConvenio);
    EXPECT_EQ(w.txtProximoNossoNumero->text(), QStringLiteral("0")); // left empty: "0"
    digitar(QStringLiteral("778899"));
    clicar(w, QStringLiteral("Remessa"));
    clicarEm(w.chkGerarRemessa);
    w.chkGerarRemessa->setChecked(true);
    clicarEm(w.txtPercentualMulta);
    digitar(QStringLiteral("2"));
    escolherComMouse(w.cboEspecie, QStringLiteral("NP-"));
    clicarEm(w.txtContadorRemessa);
    digitar(QStringLiteral("7"));
    clicar(w, QStringLiteral("Fechar"));
    clicar(w, QStringLiteral("Confirmar"));
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w.pnlCad->isVisible());
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', banco, codigobanco, agencia, conta, tipo, limite, codigofilial,"
                               " grupo, codigocedente, convenio, cobrebemproximonumero, gerarremessa, percentualmulta,"
                               " especie, aceite, ultremessa, cobrebeminicionumero, cobrebemfimnumero)"
                               " from contasbanco")),
              QStringLiteral("BANCO DO BRASIL|1|1234|55555-0|CORRENTE|1500.50|00001|01|ABC123|778899|0|S|2.00|NP|N|7|"
                             "00001|99999"));
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 1);

    // The manual entries of the account: a credit with the typed date, a debit with the server's.
    int lancamentos = 0;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmContasBancoLanc&>(d);
        mostrar(f);
        EXPECT_EQ(f._Header1->text(), QStringLiteral("Movimentação da conta CORRENTE : 55555-0"));
        EXPECT_EQ(focado(), f.txtValor);
        EXPECT_TRUE(f.btConfirmar->isEnabled());
        digitarEnter(QStringLiteral("150,25"));
        f.txtData->setDate(QDate(2026, 12, 1));
        clicarEm(f.txtHistorico);
        digitar(QStringLiteral("DEPOSITO"));
        clicar(f, QStringLiteral("Confirmar"));
        EXPECT_EQ(focado(), f.txtValor);
        EXPECT_EQ(f.txtValor->text(), QStringLiteral("0.00"));
        clicar(f.optDebito);
        EXPECT_EQ(focado(), f.txtValor);
        digitar(QStringLiteral("40"));
        f.txtData->setDate(QDate(2026, 12, 1));
        clicarEm(f.txtHistorico);
        digitar(QStringLiteral("TARIFA"));
        clicar(f, QStringLiteral("Confirmar"));
        ++lancamentos;
        return int(QDialog::Rejected);
    });
    clicar(w, QStringLiteral("Lançamentos"));
    EXPECT_EQ(lancamentos, 1);
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', movimento, valorcredito, data, historico, operador, grupo,"
                               " cheque, interpolador) from movcontasbanco where movimento = 'credito'")),
              QStringLiteral("credito|150.2500|2026-12-01|DEPOSITO|ANA|01|0|"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from movcontasbanco where movimento = 'debito' and valordebito = 40"
                               " and data = current_date and cheque = 0 and historico = 'TARIFA'")),
              1);
    EXPECT_EQ(banking::saldo(c, QStringLiteral("55555-0")), Currency::fromString(u"110.25"));
}

// The register's refusals, in their order, with their exact messages.
TEST_F(ContasBancoTest, RecusasDoCadastro)
{
    conta("777", "CORRENTE");
    struct Caso {
        const char *banco, *agencia, *numero, *tipo;
        const char* mensagem; // empty: no message, the focus goes to the bank
        const char* foco;
    };
    const Caso casos[] = {
        {"", "1", "1", "CORRENTE", "", "cbobanco"},
        {"CAIXA", "", "1", "CORRENTE", "Informe o número da agência!", "txtAgencia"},
        {"CAIXA", "1", "", "CORRENTE", "Informe o número da conta !", "txtConta"},
        {"CAIXA", "1", "777", "CORRENTE", "Conta já cadastrada !!! \rPor favor, verifique o cadastro.", "cbobanco"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        Responder r;
        T_frmContasBanco w;
        mostrar(w);
        clicar(w, QStringLiteral("Cadastrar"));
        if (*k.banco)
            escolherComMouse(w.cbobanco, QString::fromLatin1(k.banco));
        w.txtAgencia->setText(QString::fromLatin1(k.agencia));
        w.txtConta->setText(QString::fromLatin1(k.numero));
        escolherComMouse(w.cboTipo, QString::fromUtf8(k.tipo));
        clicar(w, QStringLiteral("Confirmar"));
        EXPECT_EQ(r.lastText(), QString::fromUtf8(k.mensagem));
        EXPECT_EQ(nomeFocado(), QString::fromLatin1(k.foco));
        EXPECT_EQ(n(QStringLiteral("select count(*) from contasbanco")), 1);
    }
    // The same number as a savings account is another account.
    Responder r;
    T_frmContasBanco w;
    mostrar(w);
    clicar(w, QStringLiteral("Cadastrar"));
    escolherComMouse(w.cbobanco, QStringLiteral("CAIXA"));
    w.txtAgencia->setText(QStringLiteral("1"));
    w.txtConta->setText(QStringLiteral("777"));
    escolherComMouse(w.cboTipo, QStringLiteral("POUPANÇA"));
    clicar(w, QStringLiteral("Confirmar"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from contasbanco where conta = '777'")), 2);
}

// "Cadastrar" after an account was saved starts a new one empty: nothing of the last (the agreement a
// bank 104 account hides, the remittance settings) is stored with it. The same number at another bank is
// another account; at the same bank it is refused.
TEST_F(ContasBancoTest, UmaContaNovaComecaVaziaEOMesmoNumeroNoutroBancoEOutraConta)
{
    Responder r;
    T_frmContasBanco w;
    mostrar(w);
    clicar(w, QStringLiteral("Cadastrar"));
    escolherComMouse(w.cbobanco, QStringLiteral("BANCO DO BRASIL"));
    clicarEm(w.txtAgencia);
    digitarEnter(QStringLiteral("1606-3"));
    digitarEnter(QStringLiteral("45678-9"));
    escolherComMouse(w.cboTipo, QStringLiteral("CORRENTE"));
    clicarEm(w.txtConvenio);
    digitar(QStringLiteral("1234567"));
    clicar(w, QStringLiteral("Remessa"));
    clicarEm(w.chkGerarRemessa);
    w.chkGerarRemessa->setChecked(true);
    clicarEm(w.txtPercentualMulta);
    digitar(QStringLiteral("2"));
    clicarEm(w.txtContadorRemessa);
    digitar(QStringLiteral("7"));
    clicar(w, QStringLiteral("Fechar"));
    clicar(w, QStringLiteral("Confirmar"));
    ASSERT_TRUE(r.texts().isEmpty()) << r.texts().join(QLatin1Char('|')).toStdString();

    clicar(w, QStringLiteral("Cadastrar"));
    EXPECT_TRUE(w.txtConvenio->text().isEmpty());
    EXPECT_FALSE(w.chkGerarRemessa->isChecked());
    EXPECT_EQ(w.txtContadorRemessa->text(), QStringLiteral("0"));
    EXPECT_TRUE(w.lblbanco->text().isEmpty());
    escolherComMouse(w.cbobanco, QStringLiteral("CAIXA"));
    EXPECT_FALSE(w.txtConvenio->isVisibleTo(&w));
    clicarEm(w.txtAgencia);
    digitarEnter(QStringLiteral("1606"));
    digitarEnter(QStringLiteral("45678-9"));
    escolherComMouse(w.cboTipo, QStringLiteral("CORRENTE"));
    clicar(w, QStringLiteral("Confirmar"));
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigobanco, conta, convenio, gerarremessa, percentualmulta,"
                                                " ultremessa from contasbanco order by id_conta")),
              (QStringList{QStringLiteral("1 45678-9 1234567 S 2.00 7"), QStringLiteral("104 45678-9  N 0.00 0")}));

    clicar(w, QStringLiteral("Cadastrar"));
    escolherComMouse(w.cbobanco, QStringLiteral("BANCO DO BRASIL"));
    w.txtAgencia->setText(QStringLiteral("1606-3"));
    w.txtConta->setText(QStringLiteral("45678-9"));
    escolherComMouse(w.cboTipo, QStringLiteral("CORRENTE"));
    clicar(w, QStringLiteral("Confirmar"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Conta já cadastrada !!! \rPor favor, verifique o cadastro."));
    EXPECT_EQ(n(QStringLiteral("select count(*) from contasbanco")), 2);
}

// Altering the savings account of a number leaves the current account of the same number as it was;
// altering without touching a field stores the same values.
TEST_F(ContasBancoTest, AlteracaoMudaSoALinhaEscolhida)
{
    conta("900", "CORRENTE");
    conta("900", "POUPANÇA");
    Responder r;
    T_frmContasBanco w;
    mostrar(w);
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    clicar(w, QStringLiteral("Alterar"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Alterando dados da conta 900"));
    EXPECT_FALSE(w.txtConta->isEnabled());
    const QString antes = s(QStringLiteral("select concat_ws('|', banco, agencia, tipo, especie, aceite, diasdesconto,"
                                           " diasdesconto2, ultremessa) from contasbanco where tipo = 'POUPANÇA'"));
    clicar(w.btalterarconta);
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', banco, agencia, tipo, especie, aceite, diasdesconto,"
                               " diasdesconto2, ultremessa) from contasbanco where tipo = 'POUPANÇA'")),
              antes);
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    clicar(w, QStringLiteral("Alterar"));
    clicarEm(w.txtAgencia);
    w.txtAgencia->selectAll();
    digitar(QStringLiteral("4321"));
    clicar(w.btalterarconta);
    EXPECT_EQ(s(QStringLiteral("select group_concat(concat(tipo, ':', agencia) order by id_conta) from contasbanco")),
              QStringLiteral("CORRENTE:0123,POUPANÇA:4321"));
    EXPECT_TRUE(r.texts().isEmpty());
}

TEST_F(ContasBancoTest, ExclusaoSoNaFilialQueCadastrou)
{
    conta("1", "CORRENTE", "00002");
    conta("2", "CORRENTE");
    Responder r;
    T_frmContasBanco w;
    mostrar(w);
    clicar(w, QStringLiteral("Excluir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Impossível apagar conta bancária de outra filial ! "));
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    r.answer(false);
    clicar(w, QStringLiteral("Excluir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Deseja excluir a conta 2 ?"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from contasbanco")), 2);
    clicar(w, QStringLiteral("Excluir"));
    EXPECT_EQ(s(QStringLiteral("select group_concat(conta) from contasbanco")), QStringLiteral("1"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
}

TEST_F(ContasBancoTest, ListaVaziaERecusas)
{
    Responder r;
    T_frmContasBanco w;
    mostrar(w);
    for (const char* b : {"Alterar", "Visualizar", "Excluir"}) {
        clicar(w, QString::fromLatin1(b));
        EXPECT_EQ(r.lastText(), QStringLiteral("Nenhuma Conta Cadastrada !! ")) << b;
    }
    clicar(w, QStringLiteral("Lançamentos"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Selecione uma conta !!"));
    // With no bank registered, "Não" closes the editor again.
    c.exec(QStringLiteral("delete from bancos"));
    r.answer(false);
    clicar(w, QStringLiteral("Cadastrar"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Nenhum banco cadastrado !\rDeseja cadastrar agora ?"));
    EXPECT_FALSE(w.pnlCad->isVisible());
    EXPECT_TRUE(w.pnlMenu->isEnabled());
}

// "Sim" to "Nenhum banco cadastrado !": the bank registered there is in the "Banco" list at once, chosen,
// with its three-digit code.
TEST_F(ContasBancoTest, BancoCadastradoPelaPerguntaEntraNaLista)
{
    c.exec(QStringLiteral("delete from bancos"));
    banking::servicos().cadastroBancos = [&](QWidget*) {
        c.exec(QStringLiteral("insert into bancos (codigo, descricao) values (1, 'BANCO DO BRASIL')"));
    };
    Responder r;
    r.answer(true);
    T_frmContasBanco w;
    mostrar(w);
    clicar(w, QStringLiteral("Cadastrar"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Nenhum banco cadastrado !\rDeseja cadastrar agora ?")});
    EXPECT_TRUE(w.pnlCad->isVisible());
    EXPECT_EQ(w.cbobanco->count(), 1);
    EXPECT_EQ(w.cbobanco->currentText(), QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(w.lblbanco->text(), QStringLiteral("001"));
    banking::servicos().cadastroBancos = {};
}

// "Carteira/variação:" has one meaning per bank, told by its help button and its tip: bank 001's wallet
// (which the slip prints with its variation, and the barcode and the remittance carry), bank 104's SR or
// CR.
TEST_F(ContasBancoTest, AjudaDaCarteiraDizOQueDigitar)
{
    Responder r;
    T_frmContasBanco w;
    mostrar(w);
    clicar(w, QStringLiteral("Cadastrar"));
    clicar(w.btAjudaCarteira);
    const QString ajuda =
        QStringLiteral("001 - Banco do Brasil, deve-se informar a carteira (17 ou 18): o boleto a imprime com a variação"
                       " 019 (18-019), o código de barras e a remessa levam a mesma carteira e variação.\r\n104 - Caixa"
                       " Econômica, a carteira deve ser: 'SR' (sem registro) ou 'CR' (registrada, enviada na remessa)");
    EXPECT_EQ(r.lastText(), ajuda);
    EXPECT_EQ(w.txtVariacaoCarteira->toolTip(), ajuda);
}

// The remittance layouts come from the boleto component, given the selected account's data.
TEST_F(ContasBancoTest, LayoutsDeRemessaDoComponente)
{
    conta("321", "CORRENTE");
    c.exec(QStringLiteral("update configfinanc set boletocobrebemX = 'S', boletobancario = 'S'"));
    _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
    banking::ContaRemessa recebida;
    banking::servicos().LayoutsArquivoRemessa = [&](const banking::ContaRemessa& k) {
        recebida = k;
        return QStringList{QStringLiteral("CNAB240"), QStringLiteral("CNAB400")};
    };
    Responder r;
    T_frmContasBanco w;
    mostrar(w);
    clicar(w, QStringLiteral("Alterar"));
    clicar(w, QStringLiteral("Remessa"));
    clicarEm(w.cboLayoutremessa); // entering the box asks the component for its layouts
    escolherComMouse(w.cboLayoutremessa, QStringLiteral("CNAB400"));
    EXPECT_EQ(recebida.NumeroContaCorrente, QStringLiteral("321"));
    EXPECT_EQ(recebida.CodigoAgencia, QStringLiteral("0123"));
    clicar(w, QStringLiteral("Fechar"));
    clicar(w.btalterarconta);
    EXPECT_EQ(s(QStringLiteral("select layoutremessa from contasbanco")), QStringLiteral("CNAB400"));
    banking::servicos().LayoutsArquivoRemessa = {};
}

// Manual entries: a zero amount posts nothing; an operator without both rights cannot confirm; switching
// the kind empties the cheque number, stored as 0.
TEST_F(ContasBancoTest, LancamentoManualRecusas)
{
    conta("10", "CORRENTE");
    Responder r;
    {
        T_frmContasBancoLanc f;
        f.conta = QStringLiteral("10");
        f.tipo = QStringLiteral("CORRENTE");
        mostrar(f);
        clicar(f, QStringLiteral("Confirmar"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Digite o valor do movimento !"));
        EXPECT_EQ(focado(), f.txtValor);
        clicarEm(f.txtcheque);
        digitar(QStringLiteral("123"));
        clicar(f.optDebito);
        EXPECT_EQ(f.txtcheque->text(), QString());
        digitar(QStringLiteral("5"));
        clicar(f, QStringLiteral("Confirmar"));
        EXPECT_EQ(s(QStringLiteral("select concat(movimento, ':', cheque) from movcontasbanco")),
                  QStringLiteral("debito:0"));
    }
    // Both rights must be "S".
    const std::pair<const char*, const char*> direitos[] = {{"N", "S"}, {"S", "N"}, {"S", ""}, {"S", "S"}};
    for (const auto& [caixa, banco] : direitos) {
        c.exec(QStringLiteral("update senhas set rotcaixaadm = :a, outmovbanco = :b"),
               {{QStringLiteral("a"), QString::fromLatin1(caixa)}, {QStringLiteral("b"), QString::fromLatin1(banco)}});
        T_frmContasBancoLanc f;
        mostrar(f);
        EXPECT_EQ(f.btConfirmar->isEnabled(), QByteArray(caixa) == "S" && QByteArray(banco) == "S") << caixa << banco;
    }
}

// A manual entry the server stops (another workstation holding the account's movements past the wait,
// the session killed while it waits, a row the server refuses) is told in Portuguese with the server's
// text after it; nothing is posted, and "Confirmar" pressed again posts it once.
TEST_F(ContasBancoTest, LancamentoParadoPeloServidorDitoEmPortugues)
{
    conta("10", "CORRENTE");
    for (const testkit::FalhaProvocada& falha :
         testkit::falhasProvocadas(_dm4().ConnecDm4, QStringLiteral("movcontasbanco"), QStringLiteral("valorcredito < 0"))) {
        SCOPED_TRACE(falha.nome);
        c.exec(QStringLiteral("delete from movcontasbanco"));
        Responder r;
        T_frmContasBancoLanc f;
        f.conta = QStringLiteral("10");
        f.tipo = QStringLiteral("CORRENTE");
        mostrar(f);
        digitar(QStringLiteral("25"));
        clicarEm(f.txtHistorico);
        digitar(QStringLiteral("DEPOSITO"));
        falha.provocar();
        clicar(f, QStringLiteral("Confirmar"));
        falha.liberar();
        ASSERT_EQ(r.texts().size(), 1) << r.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(r.lastText().startsWith(QStringLiteral("Erro encontrado !") + testkit::fraseDaFalha(falha.tipo) +
                                            QStringLiteral("\r\rMensagem do servidor (")))
            << r.lastText().toStdString();
        EXPECT_EQ(n(QStringLiteral("select count(*) from movcontasbanco")), 0);
        clicar(f, QStringLiteral("Confirmar"));
        EXPECT_EQ(s(QStringLiteral("select concat(movimento, ':', valorcredito, ':', historico) from movcontasbanco")),
                  QStringLiteral("credito:25.0000:DEPOSITO"));
    }
}

} // namespace
