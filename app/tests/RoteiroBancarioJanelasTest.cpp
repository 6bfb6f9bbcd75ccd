// The README's banking road followed as a shop follows it, from the main window with keys and clicks:
// the expense account of the bank's fee, the bank, the collection account with its agreement and
// remittance settings, the branch's company name, CNPJ and collection page; the customer is registered
// (F3) with a credit limit, and a store-credit sale at the cash desk (F10) leaves an instalment of 49.80,
// which gets its slip from "Imprimir Boleto Bancário"; its document goes to collection from "Relação de
// Documentos" (Alt+C) and the CNAB 400 remittance is written (bank 001); the bank's return file for that
// very slip is written here from the bank's own layout and processed through the return window of its
// layout; the till's closing moves the money to the bank and the fee to its expense account. One figure
// everywhere. Then the road with two banks and two accounts: each customer's slip numbered by the account
// the branch names when it prints (both the first of their account: one sequence, 00001, two numbers),
// each settled by its own bank's return, a payment below the instalment leaving the rest open, and each
// account credited at the till's closing with its own slips. The shop's first day (company, operator, its
// product) is the first day's road, tested on its own: here those rows are the starting point.

#include "app/tests/FechamentoPeloF6.h"
#include "app/tests/JanelaPrincipalFixture.h"
#include "banking/screens/T_frmContasBanco.h"
#include "banking/screens/T_frmImpBol.h"
#include "banking/screens/T_frmZKCobranca.h"
#include "banking/tests/ApoioRetorno.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "customers/screens/T_FrmClientes.h"
#include "pos/screens/T_PDV3.h"
#include "config/screens/T_FrmConfigParam.h"
#include "payables/screens/T_frmDespesa.h"
#include "core/access/screens/MenuPrincipal.h"
#include "platform/files/Paths.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/ProximaJanela.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/Navegador.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace testkit;
using bankingtest::Linha;

namespace roteirobancario {

QString texto(const QString& sql)
{
    return testkit::db().scalar(sql).toString();
}

QStringList linhas(const QString& sql)
{
    const DataSet d = testkit::db().select(sql);
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i) {
        QStringList c;
        for (int j = 0; j < d.fieldCount(); ++j)
            c << d.value(i, j).toString();
        r << c.join(QLatin1Char(' '));
    }
    return r;
}

// The bank's CNAB 240 return for one slip paid: 49.80 on `pago`, the bank's fee 2.50, 47.30 credited
// (movement 06, liquidation; another movement of the title, such as 02, the entry confirmed, pays nothing).
// Every field at the position of the FEBRABAN layout the banks follow (file header, batch header,
// segments T and U, batch and file trailers); 001 places the nosso número in 38-57 left-aligned, 104 its
// ten digits (without the check digit) in 47-56.
QByteArray retorno240(int banco, const QString& nossoNumero, const QString& doc, const QDate& vencimento,
                      const QDate& pago, qint64 centavosPagos = 4980, int nsa = 11, const char* movimento = "06")
{
    const QString mov = QString::fromLatin1(movimento);
    const QString b = QString::number(banco).rightJustified(3, QLatin1Char('0'));
    const QString cnpj = QStringLiteral("12345678000195");
    QStringList l;
    l << Linha(240)
             .em(1, b + QStringLiteral("00000"))
             .em(18, QStringLiteral("2"))
             .em(19, cnpj)
             .em(73, QStringLiteral("LOJA MODELO COMERCIO LTDA"))
             .em(103, banco == 1 ? QStringLiteral("BANCO DO BRASIL S.A.") : QStringLiteral("CAIXA ECONOMICA FEDERAL"))
             .em(143, QStringLiteral("2"))
             .data(144, pago)
             .em(152, QStringLiteral("080000"))
             .num(158, 163, nsa)
             .em(164, QStringLiteral("083"));
    l << Linha(240)
             .em(1, b + QStringLiteral("00011T01"))
             .em(14, QStringLiteral("042"))
             .em(18, QStringLiteral("2"))
             .em(19, QStringLiteral("0") + cnpj)
             .em(74, QStringLiteral("LOJA MODELO COMERCIO LTDA"));
    Linha t(240);
    t.em(1, b + QStringLiteral("00013")).num(9, 13, 1).em(14, QStringLiteral("T")).em(16, mov);
    if (banco == 1)
        t.em(38, nossoNumero.leftJustified(20));
    else
        t.em(40, QStringLiteral("0000000")).em(47, nossoNumero.left(10));
    t.em(58, QStringLiteral("1")).em(59, doc).data(74, vencimento).num(82, 96, 4980);
    t.em(97, b).em(131, QStringLiteral("09")).em(133, QStringLiteral("1")).em(134, QStringLiteral("000011144477735"));
    t.em(149, QStringLiteral("JOSE DA SILVA")).num(199, 213, 250);
    l << t;
    l << Linha(240)
             .em(1, b + QStringLiteral("00013"))
             .num(9, 13, 2)
             .em(14, QStringLiteral("U"))
             .em(16, mov)
             .num(18, 32, 0)
             .num(33, 47, 0)
             .num(48, 62, 0)
             .num(63, 77, 0)
             .num(78, 92, centavosPagos)
             .num(93, 107, std::max<qint64>(centavosPagos - 250, 0))
             .num(108, 122, 0)
             .num(123, 137, 0)
             .data(138, pago)
             .data(146, pago.addDays(1));
    l << Linha(240).em(1, b + QStringLiteral("00015")).num(18, 23, 4);
    l << Linha(240).em(1, b + QStringLiteral("99999")).num(18, 23, 1).num(24, 29, 6);
    return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// The bank's CNAB 400 return for the same payment. Bank 001 (agreement of 7 digits, detail "7"): the
// nosso número in 64-80, the command "06" in 109-110, the payment's date in 111-116, the credit's date in
// 176-181, the fee in 182-188, the amount received in 254-266. Bank 104 (detail "1"): the nosso número
// and its check digit in 63-73, the fee in 176-188, the amount in 254-266, the credit's date in 294-299.
QByteArray retorno400(int banco, const QString& nossoNumero, const QString& doc, const QDate& vencimento,
                      const QDate& pago)
{
    const QString b = QString::number(banco).rightJustified(3, QLatin1Char('0'));
    Linha h(400);
    h.em(1, QStringLiteral("02RETORNO01COBRANCA")).em(47, QStringLiteral("LOJA MODELO COMERCIO LTDA"));
    if (banco == 1)
        h.em(27, QStringLiteral("16063000456789"))
            .em(77, QStringLiteral("001BANCO DO BRASIL"))
            .data(95, pago, QStringLiteral("ddMMyy"))
            .num(101, 107, 1)
            .num(150, 156, 1234567);
    else
        h.em(27, QStringLiteral("1606"))
            .em(31, QStringLiteral("001234"))
            .em(77, QStringLiteral("104C ECON FEDERAL"))
            .data(95, pago, QStringLiteral("ddMMyy"));
    h.num(395, 400, 1);
    Linha d(400);
    d.em(2, QStringLiteral("02")).em(4, QStringLiteral("12345678000195"));
    if (banco == 1) {
        d.em(1, QStringLiteral("7")).em(18, QStringLiteral("16063000456789")).em(32, QStringLiteral("1234567"));
        d.em(39, doc).em(64, nossoNumero).em(92, QStringLiteral("018")).em(107, QStringLiteral("17"));
        d.data(176, pago.addDays(1), QStringLiteral("ddMMyy")).num(182, 188, 250);
    } else {
        d.em(1, QStringLiteral("1")).em(18, QStringLiteral("1606870000012345")).em(38, doc);
        d.em(63, QString(nossoNumero).remove(QLatin1Char('-'))).em(107, QStringLiteral("12"));
        d.num(176, 188, 250).data(294, pago.addDays(1), QStringLiteral("ddMMyy"));
    }
    d.em(109, QStringLiteral("06")).data(111, pago, QStringLiteral("ddMMyy")).em(117, doc);
    d.data(147, vencimento, QStringLiteral("ddMMyy")).num(153, 165, 4980).em(166, b).em(174, QStringLiteral("01"));
    d.num(241, 253, 0).num(254, 266, 4980).num(267, 279, 0).num(395, 400, 2);
    Linha fim(400);
    fim.em(1, QStringLiteral("9201")).em(5, b).num(395, 400, 3);
    return (QString(h) + QStringLiteral("\r\n") + QString(d) + QStringLiteral("\r\n") + QString(fim) +
            QStringLiteral("\r\n"))
        .toLatin1();
}

class RoteiroBancarioJanelasTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        ASSERT_TRUE(home.isValid());
        paths::setHomeForTests(home.path());
        ui::abridorDeEnderecos() = [](const QUrl&) {};
        glb_caixaAberto = 0;
        glb_data = QDate::currentDate();
        Connection& c = testkit::db();
        // ANA holds every right.
        const DataSet cols =
            c.select(QStringLiteral("select column_name from information_schema.columns where table_schema=database() "
                                    "and table_name='senhas' and column_type='char(1)'"));
        QStringList sets;
        for (int i = 0; i < cols.recordCount(); ++i)
            sets << cols.value(i, 0).toString() + QStringLiteral("='S'");
        c.exec(QStringLiteral("update senhas set ") + sets.join(QLatin1Char(',')) +
               QStringLiteral(", trocarsenha='N', logado='S', ip='10.0.0.7' where operador='ANA'"));
    }
    void TearDown() override
    {
        ui::abridorDeEnderecos() = nullptr;
        JanelaPrincipalTest::TearDown();
    }

    // The shop as its first day leaves it: the company registered (name, trade name, the person in
    // charge) and a product; no customer, no bank, no expense account.
    void lojaNova()
    {
        testkit::clearTables({"bancos",        "contasbanco", "movcontasbanco", "despesas",      "despesasub",
                              "movdespesas",   "clientes",    "contdocs",       "crmovclientes", "remessa",
                              "retornoboleto", "caixa",       "caixas",         "caixassoma",    "caixaarquivo",
                              "movimento",     "processo",    "interpoladores", "inicioperiodo", "vendas",
                              "venda",         "produtos"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("update filiais set descricao = '', empresa = 'LOJA MODELO COMERCIO LTDA',"
                              " fantasia = 'LOJA MODELO', responsavel = 'JOAO DA SILVA', cnpj = '', conta = '',"
                              " contadespesa = '', subconta = '' where codigofilial = '00001'"));
        c.exec(QStringLiteral("update configfinanc set instrucaocobranca = default, boletobancario = 'N',"
                              " boletocobrebemX = 'N'"));
        c.exec(
            QStringLiteral(
                "insert ignore into inicioperiodo (codigofilial, tipo, periodo, data) values ('00001', 'A', :a, now())"),
            {{QStringLiteral("a"), QString::number(QDate::currentDate().year())}});
        // A product of 49.80 in stock.
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, precovenda, custo, quantidade,"
                              " unidade, icms, tributacao) values ('1', '00001', 'CAFE 1KG', 49.80, 30, 10, 'UN', 17,"
                              " '00')"));
    }

    void proxima(const char* classe, std::function<void(QDialog&)> passos)
    {
        testkit::proximaJanela(*responder, classe, std::move(passos));
    }
    void menu(const QStringList& caminho) { escolherMenu(principal->menu->barraMenu(), caminho); }
    QStringList mensagens() { return testkit::mensagensLidas(*responder); }

    struct Caso {
        int banco;
        const char* nomeBanco;
        const char* cedente;
        const char* carteira;
        const char* convenio;
        bool cnab400;
    };
    void registros(const Caso& k);
    void despesas();
    void banco(const Caso& k);
    void parametros();
    void conta(const Caso& k, const QString& numero);
    void filial(int banco);
    void contaDaFilial(const QString& numero);
    void venda(const QString& nome = QStringLiteral("jose da silva"), const QString& cpf = QStringLiteral("111.444.777-35"));
    QString imprimirSlip();
    QByteArray remessa(const Caso& k);
    void cobrancaRecusada();
    void processar240(const QString& arquivo);
    QStringList importar240(const QString& arquivo);
    void abrirCaixa(T_main& m);
    void processar400(const QString& arquivo);
    void fecharCaixa();

    QTemporaryDir home;
    QDate vencimento;
    QStringList slip;  // the texts of the last slip printed
    QString documento; // the store-credit sale
    QString cliente;   // its customer's code
    std::unique_ptr<Responder> responder;
    T_main* principal = nullptr;
};

// README's Banking, steps 1 to 3.
void RoteiroBancarioJanelasTest::registros(const Caso& k)
{
    despesas();
    banco(k);
    // 4 (before the account, whose remittance layouts it offers).
    parametros();
    conta(k, QStringLiteral("45678-9"));
    filial(k.banco);
}

// The fee's expense account and sub-account.
void RoteiroBancarioJanelasTest::despesas()
{
    proxima("T_frmDespesa", [](QDialog& d) {
        auto& f = dynamic_cast<T_frmDespesa&>(d);
        clicar(d, QStringLiteral("Adicionar"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("DESPESAS BANCARIAS"));
        clicar(f.Button1);
        clicar(f.Button2);
        escolherAba(f.PageControl1, QStringLiteral("Sub-Contas"));
        clicar(d, QStringLiteral("Adicionar"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("TARIFAS"));
        clicar(f.BtConfirmar);
        clicar(f.btfecharsub);
        clicar(d, QStringLiteral("Fechar"));
    });
    menu({QStringLiteral("1 - Arquivos"), QStringLiteral("8 - Despesas"), QStringLiteral("1 - Plano de contas")});
    EXPECT_EQ(linhas(QStringLiteral("select conta, descricao from despesas")),
              QStringList{QStringLiteral("00001 DESPESAS BANCARIAS")});
    EXPECT_EQ(linhas(QStringLiteral("select idconta, idsubconta, descricao from despesasub")),
              QStringList{QStringLiteral("00001 00001 TARIFAS")});
}

// 1. Bank.
void RoteiroBancarioJanelasTest::banco(const Caso& k)
{
    proxima("T_FrmBancos", [&k](QDialog& d) {
        clicar(d, QStringLiteral("Novo"));
        digitarEnter(QString::number(k.banco).rightJustified(3, QLatin1Char('0')));
        digitar(QString::fromLatin1(k.nomeBanco));
        clicar(d, QStringLiteral("OK"));
        clicar(d, QStringLiteral("Sair"));
    });
    menu({QStringLiteral("1 - Arquivos"), QStringLiteral("9 - Configurações"), QStringLiteral("Bancos")});
    EXPECT_EQ(texto(QStringLiteral("select concat(codigo, ' ', descricao) from bancos where codigo = %1").arg(k.banco)),
              QString::number(k.banco) + QLatin1Char(' ') + QString::fromLatin1(k.nomeBanco));
}

// 4. The parameters: the slips, and the collection component that writes the remittance.
void RoteiroBancarioJanelasTest::parametros()
{
    proxima("T_FrmConfigParam", [](QDialog& d) {
        auto& f = dynamic_cast<T_FrmConfigParam&>(d);
        escolherAba(f.PageControl1, QStringLiteral("Este Terminal"));
        clicarEm(f.campo(QStringLiteral("boletobancario")));
        digitar(QStringLiteral("S"));
        clicar(qobject_cast<QAbstractButton*>(f.campo(QStringLiteral("boletocobrebemX"))));
        clicar(d, QStringLiteral("Fecha e Salva"));
    });
    menu({QStringLiteral("1 - Arquivos"), QStringLiteral("9 - Configurações"),
          QStringLiteral("Configurações financeira e parâmetros")});
    EXPECT_EQ(texto(QStringLiteral("select concat(boletobancario, boletocobrebemX) from configfinanc"
                                   " where codigofilial = '00001'")),
              QStringLiteral("SS"));
}

// 2. Account, with its slips' settings and the remittance's.
void RoteiroBancarioJanelasTest::conta(const Caso& k, const QString& numero)
{
    proxima("T_frmContasBanco", [&k, numero](QDialog& d) {
        auto& w = dynamic_cast<T_frmContasBanco&>(d);
        clicar(d, QStringLiteral("Cadastrar"));
        escolherComMouse(w.cbobanco, QString::fromLatin1(k.nomeBanco));
        clicarEm(w.txtAgencia);
        digitar(QStringLiteral("1606-3"));
        clicarEm(w.txtConta);
        digitar(numero);
        escolherComMouse(w.cboTipo, QStringLiteral("CORRENTE"));
        clicarEm(w.txtcedente);
        digitar(QString::fromLatin1(k.cedente));
        escolherComMouse(w.cbolayoutBoleto, QStringLiteral("Padrao"));
        clicarEm(w.txtVariacaoCarteira);
        digitar(QString::fromLatin1(k.carteira));
        if (w.txtConvenio->isVisible()) {
            clicarEm(w.txtConvenio);
            digitar(QString::fromLatin1(k.convenio));
        }
        clicar(d, QStringLiteral("Remessa"));
        clicarEm(w.txtPercentualJuros);
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitar(QStringLiteral("0,03"));
        clicarEm(w.cboLayoutremessa);
        escolherComMouse(w.cboLayoutremessa, QStringLiteral("CNAB400"));
        clicar(w.btFecharRemessa);
        clicar(d, QStringLiteral("Confirmar"));
        clicar(d, QStringLiteral("Sair"));
    });
    menu({QStringLiteral("1 - Arquivos"), QStringLiteral("6 - Contas Bancárias")});
    EXPECT_EQ(texto(QStringLiteral(
                  "select concat_ws('|', codigobanco, agencia, conta, codigocedente, cobrebemvariacaocarteira,"
                  " convenio, percentualjuros, layoutremessa, cobrebemproximonumero) from contasbanco where conta = '%1'"
                  " and codigobanco = %2")
                        .arg(numero)
                        .arg(k.banco)),
              QStringList({QString::number(k.banco), QStringLiteral("1606-3"), numero,
                           QString::fromLatin1(k.cedente), QString::fromLatin1(k.carteira),
                           k.banco == 1 ? QString::fromLatin1(k.convenio) : QString(), QStringLiteral("0.03"),
                           QStringLiteral("CNAB400"), QStringLiteral("1")})
                  .join(QLatin1Char('|')));
}

// 3. Branch: its description (the slips' "Cedente"), CNPJ and the collection page.
void RoteiroBancarioJanelasTest::filial(int banco)
{
    // The account of step 2 as the list names it, by its bank and number ("001 - 45678-9").
    const QString conta = QStringLiteral("%1 - 45678-9").arg(banco, 3, 10, QLatin1Char('0'));
    proxima("T_FrmFiliais", [this, conta](QDialog& f) {
        proxima("T_FrmDados", [conta](QDialog& d) {
            escolherAba(d.findChild<QTabWidget*>(), QStringLiteral("Dados da empresa"));
            clicarEm(d.findChild<QLineEdit*>(QStringLiteral("descricao")));
            digitar(QStringLiteral("LOJA MODELO COMERCIO LTDA"));
            clicarEm(d.findChild<QLineEdit*>(QStringLiteral("cnpj")));
            digitar(QStringLiteral("12345678000195"));
            escolherAba(d.findChild<QTabWidget*>(), QStringLiteral("Cobrança e Contas de Despesas"));
            escolherComMouse(d.findChild<QComboBox*>(QStringLiteral("conta")), conta);
            escolherComMouse(d.findChild<QComboBox*>(QStringLiteral("contadespesa")), QStringLiteral("00001"));
            escolherComMouse(d.findChild<QComboBox*>(QStringLiteral("subconta")), QStringLiteral("00001"));
            clicar(d, QStringLiteral("Confirmar"));
        });
        clicar(f, QStringLiteral("Alterar"));
        clicar(f, QStringLiteral("Sair"));
    });
    menu({QStringLiteral("1 - Arquivos"), QStringLiteral("9 - Configurações"), QStringLiteral("Filiais")});
    EXPECT_EQ(
        texto(QStringLiteral("select concat_ws('|', descricao, cnpj, conta, contadespesa, subconta, descricaoconta,"
                             " descricaosubconta) from filiais where codigofilial = '00001'")),
        QStringLiteral("LOJA MODELO COMERCIO LTDA|12345678000195|45678-9|00001|00001|DESPESAS BANCARIAS|TARIFAS"));
}

// 3. again, with a second account: the branch's "Conta Corrente:" names the account the next slips are
// numbered on, by its bank and number ("104 - 45678-9").
void RoteiroBancarioJanelasTest::contaDaFilial(const QString& conta)
{
    proxima("T_FrmFiliais", [this, conta](QDialog& f) {
        proxima("T_FrmDados", [conta](QDialog& d) {
            escolherAba(d.findChild<QTabWidget*>(), QStringLiteral("Cobrança e Contas de Despesas"));
            escolherComMouse(d.findChild<QComboBox*>(QStringLiteral("conta")), conta);
            clicar(d, QStringLiteral("Confirmar"));
        });
        clicar(f, QStringLiteral("Alterar"));
        clicar(f, QStringLiteral("Sair"));
    });
    menu({QStringLiteral("1 - Arquivos"), QStringLiteral("9 - Configurações"), QStringLiteral("Filiais")});
    EXPECT_EQ(texto(QStringLiteral("select concat(lpad(bancoconta, 3, '0'), ' - ', conta) from filiais"
                                   " where codigofilial = '00001'")),
              conta);
}

// The first week's roads 1 and 2: the customer; then F10, the product, Page Up; on the payment screen a
// click into "Crediário R$:" and Enter open its panel: the customer's code, Enter, picked in the list; the
// first due date as it comes, one instalment, the interval, "OK". No fiscal printer here: the papers
// offered are declined (the slip prints from "Imprimir Boleto Bancário").
void RoteiroBancarioJanelasTest::venda(const QString& nome, const QString& cpf)
{
    // Road 1: F3, "&Novo", the name, the CPF, the address, and the credit limit on "Análise de crédito".
    proxima("T_FrmClientes", [this, nome, cpf](QDialog&) {
        proxima("T_FrmCadClientes", [nome, cpf](QDialog& d) {
            auto& f = dynamic_cast<T_FrmCadClientes&>(d);
            digitarEnter(nome);
            clicarEm(f.MaskCpf);
            digitar(cpf);
            clicarEm(f.TxtEndereco);
            digitar(QStringLiteral("RUA DAS FLORES"));
            clicarEm(f.txtnumero);
            digitar(QStringLiteral("123"));
            escolherAba(f.PageControl1, QStringLiteral("Análise de crédito"));
            clicarEm(f.VlrCred);
            digitar(QStringLiteral("1000"));
            clicar(d, QStringLiteral("Confirmar"));
        });
        responder->answer(false); // Deseja cadastrar outro cliente ?
        tecla(Qt::Key_N, Qt::AltModifier);
        tecla(Qt::Key_Escape);
    });
    tecla(Qt::Key_F3);
    const QString nomeCliente = nome.toUpper();
    cliente = testkit::db()
                  .scalar(QStringLiteral("select codigo from clientes where nome = :n"), {{QStringLiteral("n"), nomeCliente}})
                  .toString();
    ASSERT_FALSE(cliente.isEmpty()) << mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("select concat_ws('|', cpf, endereco, numero, credito) from clientes where codigo = %1")
                        .arg(cliente)),
              QString(cpf).remove(QLatin1Char('.')).remove(QLatin1Char('-')) + QStringLiteral("|RUA DAS FLORES|123|1000.00"));

    proxima("T_PDV", [this](QDialog&) {
        proxima("T_PDV2", [this](QDialog&) {
            proxima("T_PDV3", [this](QDialog& d) {
                auto& p = dynamic_cast<T_PDV3&>(d);
                proxima("T_FrmClientes", [](QDialog& f) { duploClique(dynamic_cast<T_FrmClientes&>(f).DBGrid1, 0); });
                clicarEm(p.crediario);
                tecla(Qt::Key_Return);
                digitarEnter(cliente);
                tecla(Qt::Key_Return);
                digitarEnter(QStringLiteral("1"));
                tecla(Qt::Key_Return);
                responder->setDefaultAnswer(false);
                clicar(p.btConfirmaCR);
                responder->setDefaultAnswer(true);
            });
            tecla(Qt::Key_PageUp);
        });
        digitarEnter(QStringLiteral("1"));
        digitarEnter(QStringLiteral("MENU"));
    });
    tecla(Qt::Key_F10);
    documento = texto(QStringLiteral("select max(documento) from crmovclientes where codigo = %1").arg(cliente));
    vencimento = testkit::db()
                     .scalar(QStringLiteral("select vencimento from crmovclientes where documento = %1").arg(documento))
                     .toDate();
    EXPECT_EQ(linhas(QStringLiteral("select codigo, nome, valor, valoratual from crmovclientes where documento = %1")
                         .arg(documento)),
              QStringList{cliente + QLatin1Char(' ') + nomeCliente + QStringLiteral(" 49.8000 49.8000")})
        << mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(vencimento, QDate::currentDate());
}

// 4. "Imprimir Boleto Bancário", "Pelo documento", the sale's number, "&Imprimir": the slip's preview.
// Gives the nosso número printed.
QString RoteiroBancarioJanelasTest::imprimirSlip()
{
    QStringList pagina;
    proxima("T_frmImpBol", [&](QDialog& d) {
        proxima("report::PreviewWindow", [&](QDialog& p) {
            const report::Document doc = dynamic_cast<report::PreviewWindow&>(p).document();
            for (const report::Page& pg : doc.pages)
                for (const report::Op& op : pg.ops)
                    if (const auto* t = std::get_if<report::TextOp>(&op))
                        pagina << t->text;
            clicar(p, QStringLiteral("Fechar"));
        });
        clicar(dynamic_cast<T_frmImpBol&>(d).optDocumento);
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitar(documento);
        clicar(d, QStringLiteral("Imprimir"));
        clicar(d, QStringLiteral("Sair"));
    });
    menu({QStringLiteral("1 - Arquivos"), QStringLiteral("A - Documentos (Cupons,Nota Fiscal)"),
          QStringLiteral("Imprimir Boleto Bancário")});
    slip = pagina;
    // The slip's nosso número as printed beside its caption; the instalment keeps its sequence.
    const int i = pagina.indexOf(QStringLiteral("Nosso número"));
    const QString nn = i >= 0 ? pagina.value(i + 1) : QString();
    EXPECT_FALSE(nn.isEmpty()) << mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(
        nn.section(QLatin1Char('-'), 0, 0).endsWith(
            texto(QStringLiteral("select bloquete from crmovclientes where documento = %1").arg(documento))))
        << nn.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("LOJA MODELO COMERCIO LTDA")))
        << pagina.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("Após 10 dias cobrar 0,030 % juros de mora ao dia.")))
        << pagina.join(QLatin1Char('|')).toStdString();
    return nn;
}

// 6. "Relação de Documentos": the sale's number, "Filtrar", Alt+C; "ZK Cobrança": F2, "Gerar Remesa".
// Gives the remittance's bytes.
QByteArray RoteiroBancarioJanelasTest::remessa(const Caso& k)
{
    QByteArray bytes;
    proxima("T_FrmDocs", [&](QDialog& d) {
        proxima("T_frmZKCobranca", [&](QDialog& z) {
            auto& w = dynamic_cast<T_frmZKCobranca&>(z);
            ASSERT_EQ(w.modelo->rowCount(), 1);
            clicarEm(w.DBGrid1);
            tecla(Qt::Key_F2);
            responder->answer(true);  // Gerar remessa dos títulos marcados?
            responder->answer(false); // Deseja abrir a pasta?
            clicar(z, QStringLiteral("Gerar Remesa"));
            clicar(z, QStringLiteral("Sair"));
        });
        clicarEm(d.findChild<QLineEdit*>(QStringLiteral("txtDoc")));
        digitar(documento);
        clicar(d, QStringLiteral("Filtrar"));
        tecla(Qt::Key_C, Qt::AltModifier);
        clicar(d, QStringLiteral("Sair"));
    });
    menu({QStringLiteral("1 - Arquivos"), QStringLiteral("A - Documentos (Cupons,Nota Fiscal)"),
          QStringLiteral("Relação de Documentos")});
    const QString banco = QString::number(k.banco).rightJustified(3, QLatin1Char('0'));
    const QString pasta = home.filePath(QStringLiteral("exportacao/remessabancaria"));
    const QString nome = QStringLiteral("REM%1_000001.txt").arg(banco);
    const QStringList vistas = mensagens();
    EXPECT_TRUE(vistas.contains(QStringLiteral("Arquivo de remessa %1 gerado em: \"%2\"\n\rDeseja abrir a pasta?")
                                    .arg(nome, QDir::toNativeSeparators(pasta + QLatin1Char('/')))))
        << vistas.join(QLatin1Char('|')).toStdString();
    QFile f(pasta + QLatin1Char('/') + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    bytes = f.readAll();
    return bytes;
}

// 6. for bank 104's "SR" slips: "Relação de Documentos", the sale's number, "Filtrar", Alt+C, "Sim". The
// window says why the document is not sent and which road settles its slip; "ZK Cobrança" does not open,
// no title is created, no number taken, no remittance written.
void RoteiroBancarioJanelasTest::cobrancaRecusada()
{
    const QString proximo = texto(QStringLiteral("select cobrebemproximonumero from contasbanco"));
    const QString bloquete = texto(QStringLiteral("select bloquete from crmovclientes"));
    int janelas = -1;
    proxima("T_FrmDocs", [&](QDialog& d) {
        clicarEm(d.findChild<QLineEdit*>(QStringLiteral("txtDoc")));
        digitar(documento);
        clicar(d, QStringLiteral("Filtrar"));
        mensagens();
        const int antes = responder->dialogCount();
        tecla(Qt::Key_C, Qt::AltModifier);
        janelas = responder->dialogCount() - antes;
        const QStringList vistas = mensagens();
        EXPECT_EQ(vistas,
                  (QStringList{QStringLiteral("Enviar documento para cobrança ? "),
                               QStringLiteral("Documento não enviado para cobrança: os boletos do banco 104 na carteira"
                                              " \"SR\" são sem registro; o número que eles imprimem não é o do título da"
                                              " remessa CNAB 400, e o banco não os encontraria.\r\nEles são baixados pelo"
                                              " arquivo de retorno CNAB 240 do banco: \"A - Documentos (Cupons,Nota"
                                              " Fiscal)\" > \"Processar retorno boleto bancário (quitar clientes)\".")}));
        clicar(d, QStringLiteral("Sair"));
    });
    menu({QStringLiteral("1 - Arquivos"), QStringLiteral("A - Documentos (Cupons,Nota Fiscal)"),
          QStringLiteral("Relação de Documentos")});
    EXPECT_EQ(janelas, 0); // "ZK Cobrança" not opened
    EXPECT_EQ(texto(QStringLiteral("select count(*) from remessa")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("select cobrebemproximonumero from contasbanco")), proximo);
    EXPECT_EQ(texto(QStringLiteral("select bloquete from crmovclientes")), bloquete);
    EXPECT_EQ(texto(QStringLiteral("select ultremessa from contasbanco")), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("exportacao/remessabancaria/REM104_000001.txt"))));
}

// 5. "Processar retorno boleto bancário (quitar clientes)": the file, then "Baixar Contas dos Clientes";
// the same file again.
void RoteiroBancarioJanelasTest::processar240(const QString& arquivo)
{
    auto escolher = [this, arquivo] {
        responder->onDialog([arquivo](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
            return int(QDialog::Accepted);
        });
    };
    proxima("T_frmProcessaRetorno", [&](QDialog& d) {
        escolher();
        clicar(d, QStringLiteral("Processar Arquivo Recebido do Banco"));
        EXPECT_EQ(d.findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount(), 1);
        clicar(d, QStringLiteral("Baixar Contas dos Clientes"));
        escolher();
        clicar(d, QStringLiteral("Processar Arquivo Recebido do Banco"));
        clicar(d, QStringLiteral("Sair"));
    });
    menu({QStringLiteral("1 - Arquivos"), QStringLiteral("A - Documentos (Cupons,Nota Fiscal)"),
          QStringLiteral("Processar retorno boleto bancário (quitar clientes)")});
    const QStringList vistas = mensagens();
    EXPECT_TRUE(vistas.contains(QStringLiteral("Transação realizada com sucesso. 1 títulos baixados !")))
        << vistas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vistas.value(vistas.size() - 1), QStringLiteral("Arquivo de retorno já processado!"))
        << vistas.join(QLatin1Char('|')).toStdString();
}

// 5. "Processar retorno boleto bancário (quitar clientes)": the file, "Baixar Contas dos Clientes". The
// messages shown.
QStringList RoteiroBancarioJanelasTest::importar240(const QString& arquivo)
{
    mensagens();
    proxima("T_frmProcessaRetorno", [&](QDialog& d) {
        responder->onDialog([arquivo](QDialog& f) {
            dynamic_cast<QFileDialog&>(f).selectFile(arquivo);
            return int(QDialog::Accepted);
        });
        clicar(d, QStringLiteral("Processar Arquivo Recebido do Banco"));
        clicar(d, QStringLiteral("Baixar Contas dos Clientes"));
        clicar(d, QStringLiteral("Sair"));
    });
    menu({QStringLiteral("1 - Arquivos"), QStringLiteral("A - Documentos (Cupons,Nota Fiscal)"),
          QStringLiteral("Processar retorno boleto bancário (quitar clientes)")});
    return mensagens();
}

// 6. "ZK Cobrança", tab "Retorno": "Abrir Arquivo", "Processar Retorno"; the same file again.
void RoteiroBancarioJanelasTest::processar400(const QString& arquivo)
{
    proxima("T_frmZKCobranca", [&](QDialog& z) {
        auto& w = dynamic_cast<T_frmZKCobranca&>(z);
        escolherAba(w.PageControl1, QStringLiteral("Retorno"));
        responder->onDialog([arquivo](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
            return int(QDialog::Accepted);
        });
        clicar(z, QStringLiteral("Abrir Arquivo"));
        ASSERT_EQ(w.GridItens->rowCount(), 1);
        EXPECT_EQ(w.GridItens->item(0, 8)->text(), QStringLiteral("JOSE DA SILVA"));
        EXPECT_EQ(w.GridItens->item(0, 6)->text(), QStringLiteral("2.50"));
        EXPECT_EQ(w.GridItens->item(0, 7)->text(), QStringLiteral("49.80"));
        clicar(z, QStringLiteral("Processar Retorno"));
        clicar(z, QStringLiteral("Processar Retorno"));
        escolherAba(w.PageControl1, QStringLiteral("Títulos"));
        clicar(z, QStringLiteral("Sair"));
    });
    menu({QStringLiteral("1 - Arquivos"), QStringLiteral("A - Documentos (Cupons,Nota Fiscal)"),
          QStringLiteral("ZK Cobrança")});
    const QStringList vistas = mensagens();
    EXPECT_TRUE(vistas.contains(QStringLiteral("Baixa processada! 1 títulos baixados, 1 parcelas quitadas.")))
        << vistas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vistas.value(vistas.size() - 1), QStringLiteral("Arquivo de retorno já processado!"))
        << vistas.join(QLatin1Char('|')).toStdString();
}

// 7. F6, "Fechar caixa", the operator's password.
void RoteiroBancarioJanelasTest::fecharCaixa()
{
    fecharCaixaPeloF6(*responder, QStringLiteral("ANA"), QStringLiteral("1234"));
    const QStringList vistas = mensagens();
    EXPECT_EQ(vistas.value(vistas.size() - 1), QStringLiteral("Caixa encerrado com sucesso !"))
        << vistas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(glb_caixaAberto, 0);
}

// The main window of the shop's first log-in of the day, which offers the till's opening: a float of
// 100.00.
void RoteiroBancarioJanelasTest::abrirCaixa(T_main& m)
{
    m.iniciarAoMostrar = false;
    principal = &m;
    // The branch's parameters as the login reads them.
    _dm().ClientDataSetCf = testkit::db().select(QStringLiteral("select * from configfinanc where codigofilial = '00001'"));
    proxima("T_FrmAberCaixa", [](QDialog&) {
        digitarEnter(QStringLiteral("100"));
        tecla(Qt::Key_Return);
    });
    m.FormShow();
    mostrar(m);
}

// Bank 001 with a 7-digit agreement, its return in CNAB 400 (through "ZK Cobrança") and in CNAB 240;
// bank 104 (wallet SR), its return in CNAB 240. Each case starts from the same new shop.
TEST_F(RoteiroBancarioJanelasTest, TheReadmesRoadFromTheBankToTheReturnFileAndTheTillsClosing)
{
    const Caso casos[] = {
        {1, "BANCO DO BRASIL", "6809350-1", "18", "1234567", true},
        {1, "BANCO DO BRASIL", "6809350-1", "18", "1234567", false},
        {104, "CAIXA", "1606.870.00001234-5", "SR", "", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(QStringLiteral("banco %1 CNAB %2").arg(k.banco).arg(k.cnab400 ? 400 : 240).toStdString());
        lojaNova();
        responder = std::make_unique<Responder>();
        T_main m;
        abrirCaixa(m);
        ASSERT_EQ(glb_caixaAberto, 1) << mensagens().join(QLatin1Char('|')).toStdString();

        registros(k);
        venda();
        ASSERT_FALSE(documento.isEmpty());
        const QString nn = imprimirSlip();
        ASSERT_FALSE(nn.isEmpty());

        // 6. Bank 001's title goes to collection and its remittance carries the company, the agency's check
        // digit and the slip's nosso número (bank 104's "SR" slips are not registered: step 5 settles them).
        if (k.banco == 1) {
            // The wallet typed, printed with its variation.
            EXPECT_TRUE(slip.contains(QStringLiteral("18-019"))) << slip.join(QLatin1Char('|')).toStdString();
            const QByteArray rem = remessa(k);
            EXPECT_EQ(texto(QStringLiteral("select nossonumero from remessa")).toLongLong(),
                      texto(QStringLiteral("select bloquete from crmovclientes")).toLongLong());
            const QList<QByteArray> r = rem.split('\n');
            ASSERT_GE(r.size(), 3);
            EXPECT_EQ(r[0].mid(46, 30), QByteArray("LOJA MODELO COMERCIO LTDA     "));
            EXPECT_EQ(r[0].mid(76, 3), QByteArray("001"));
            EXPECT_EQ(r[0].mid(26, 5), QByteArray("16063"));
            EXPECT_EQ(r[1].mid(17, 5), QByteArray("16063"));
            EXPECT_EQ(r[1].mid(63, 17), nn.toLatin1());
            EXPECT_EQ(r[1].mid(126, 13), QByteArray("0000000004980"));
            // The wallet typed (18), which the slip prints with its variation ("18-019") and its barcode
            // carries; the payer's street with the house number, as the slip has it.
            EXPECT_EQ(r[1].mid(91, 3), QByteArray("019"));
            EXPECT_EQ(r[1].mid(106, 2), QByteArray("18"));
            EXPECT_EQ(r[1].mid(274, 40), QByteArray("RUA DAS FLORES,123").leftJustified(40, ' '));
        } else {
            cobrancaRecusada();
        }

        // The bank's return for that slip.
        const QDate pago = QDate::currentDate();
        const QString arquivo =
            home.filePath(QStringLiteral("retorno/CBR%1_%2.ret").arg(k.banco).arg(k.cnab400 ? 400 : 240));
        ASSERT_TRUE(bankingtest::gravarArquivo(
            arquivo, k.cnab400 ? retorno400(k.banco, nn, documento, vencimento, pago)
                               : retorno240(k.banco, nn.section(QLatin1Char('-'), 0, 0), documento, vencimento, pago)));
        if (k.cnab400)
            processar400(arquivo);
        else
            processar240(arquivo);

        // One figure everywhere: the instalment, the receipt, the till's line with the fee.
        EXPECT_EQ(linhas(QStringLiteral("select valoratual, valorpago, vrultpagamento, quitado, tipopagamento,"
                                        " datapagamento = current_date from crmovclientes")),
                  QStringList{QStringLiteral("0.0000 49.8000 49.8000 S BL 1")});
        EXPECT_EQ(linhas(QStringLiteral("select codigocliente, nome, totalbruto, total, concluido from contdocs"
                                        " where tipopagamento = 'BL'")),
                  QStringList{cliente + QStringLiteral(" JOSE DA SILVA 49.80 49.80 S")});
        EXPECT_EQ(linhas(QStringLiteral("select codigocliente, valor, valortarifabloquete from caixa"
                                        " where tipopagamento = 'BL'")),
                  QStringList{cliente + QStringLiteral(" 49.80 2.50")});

        // 7. The till's closing: 49.80 to the bank, the fee debited there and posted to its expense account.
        fecharCaixa();
        EXPECT_EQ(
            linhas(QStringLiteral("select conta, movimento, valorcredito, valordebito, historico from movcontasbanco"
                                  " order by movimento")),
            (QStringList{QStringLiteral("45678-9 credito 49.8000 0.0000 Crédito Bloqueto 00001"),
                         QStringLiteral("45678-9 debito 0.0000 2.5000 Tarifação recebimento bloquete 00001")}));
        EXPECT_EQ(linhas(QStringLiteral("select conta, subconta, descricaoconta, descricaosubconta, valor, despesa,"
                                        " contabancaria from movdespesas")),
                  QStringList{QStringLiteral("00001 00001 DESPESAS BANCARIAS TARIFAS 2.50 S 45678-9")});
        principal = nullptr;
        responder.reset();
    }
}

// The README's road with two banks and two accounts, the README's account number typed at both banks:
// an account is known by its bank and number, so they are two accounts. The branch names bank 001's
// account while José's slip prints, then bank 104's while Maria's does: each account numbers from its own
// counter, so both slips are their account's first, bloquete 00001, and their numbers end alike. Each
// bank's return pays only its own slip: bank 001's pays José's in full, and the same payment again in its
// next file is told as paid (Maria's instalment, of the same sequence, is not touched); bank 104's first
// file confirms the entry of Maria's title (listed, nothing settled), pays 40.00 of her 49.80, the rest
// left open and the window saying so, and its next file pays the rest. The till's closing credits each
// account with its own slips and debits each its fee.
TEST_F(RoteiroBancarioJanelasTest, TwoBanksAndTwoAccountsEachSlipSettledByItsOwnBankAndCreditedToItsAccount)
{
    lojaNova();
    responder = std::make_unique<Responder>();
    T_main m;
    abrirCaixa(m);
    ASSERT_EQ(glb_caixaAberto, 1) << mensagens().join(QLatin1Char('|')).toStdString();
    const Caso bb{1, "BANCO DO BRASIL", "6809350-1", "18", "1234567", false};
    const Caso cef{104, "CAIXA", "1606.870.00001234-5", "SR", "", false};
    registros(bb);
    banco(cef);
    conta(cef, QStringLiteral("45678-9"));

    venda(QStringLiteral("jose da silva"), QStringLiteral("111.444.777-35"));
    const QString jose = cliente, docJose = documento;
    const QDate vencJose = vencimento;
    const QString nnJose = imprimirSlip();
    EXPECT_EQ(nnJose, QStringLiteral("12345670000000001"));

    contaDaFilial(QStringLiteral("104 - 45678-9"));
    venda(QStringLiteral("maria souza"), QStringLiteral("529.982.247-25"));
    const QString maria = cliente, docMaria = documento;
    const QDate vencMaria = vencimento;
    const QString nnMaria = imprimirSlip();
    EXPECT_TRUE(nnMaria.startsWith(QStringLiteral("8200000001-"))) << nnMaria.toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select documento, bloquete, contaboleto, bancoboleto from crmovclientes"
                                    " order by documento")),
              (QStringList{docJose + QStringLiteral(" 00001 45678-9 1"), docMaria + QStringLiteral(" 00001 45678-9 104")}));

    // Each bank's return file, written from its layout and imported through the window: the messages shown.
    const QDate pago = QDate::currentDate();
    auto retorno = [&](int banco, const QString& nn, const QString& doc, const QDate& venc, qint64 centavos, int nsa,
                       const char* movimento = "06") {
        const QString arquivo = home.filePath(QStringLiteral("retorno/%1_%2.ret").arg(banco).arg(nsa));
        EXPECT_TRUE(bankingtest::gravarArquivo(arquivo, retorno240(banco, nn, doc, venc, pago, centavos, nsa, movimento)));
        return importar240(arquivo);
    };
    // Bank 001's return pays José's slip in full.
    QStringList vistas = retorno(1, nnJose, docJose, vencJose, 4980, 11);
    EXPECT_EQ(vistas.value(1), QStringLiteral("Dados inseridos com sucesso!")) << vistas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vistas.value(vistas.size() - 1), QStringLiteral("Transação realizada com sucesso. 1 títulos baixados !"))
        << vistas.join(QLatin1Char('|')).toStdString();
    // The same payment in bank 001's next file: José's instalment is told as paid, and Maria's, whose
    // number ends in the same five digits, is not touched.
    vistas = retorno(1, nnJose, docJose, vencJose, 4980, 12);
    EXPECT_EQ(vistas.value(1), QStringLiteral("Dados inseridos com sucesso!\r\n1 de 1 boletos não encontrados nas contas"
                                              " dos clientes (não serão baixados):\r\nNosso número 12345670000000001: a"
                                              " parcela do boleto 12345670000000001 (documento %1) já está paga")
                                   .arg(docJose))
        << vistas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select codigo, valoratual, quitado from crmovclientes order by documento")),
              (QStringList{jose + QStringLiteral(" 0.0000 S"), maria + QStringLiteral(" 49.8000 N")}));

    // Bank 104's file confirming the entry of Maria's title: listed with its movement, nothing settled.
    const QString nnCef = nnMaria.section(QLatin1Char('-'), 0, 0);
    vistas = retorno(104, nnCef, docMaria, vencMaria, 0, 10, "02");
    EXPECT_EQ(vistas.value(1), QStringLiteral("O arquivo não traz pagamentos: nada a baixar.\r\nMovimentos que não são"
                                              " pagamentos (1), nenhuma parcela tocada:\r\nNosso número %1: 02 - Entrada"
                                              " confirmada")
                                   .arg(nnCef))
        << vistas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select codigo, valoratual, quitado, tipopagamento from crmovclientes"
                                    " where codigo = %1").arg(maria)),
              QStringList{maria + QStringLiteral(" 49.8000 N ")});

    // Bank 104's return pays 40.00 of Maria's slip: the rest stays open, and the window says so.
    vistas = retorno(104, nnCef, docMaria, vencMaria, 4000, 11);
    EXPECT_EQ(vistas.value(vistas.size() - 1),
              QStringLiteral("Transação realizada com sucesso. 1 títulos baixados, 0 parcelas quitadas, 1 pagas em parte !"
                             "\r\nPagas em parte (1):\r\n"
                             "Nosso número 8200000001 (MARIA SOUZA): pago 40.00, a parcela continua em aberto com 9.80."))
        << vistas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select codigo, valoratual, quitado from crmovclientes order by documento")),
              (QStringList{jose + QStringLiteral(" 0.0000 S"), maria + QStringLiteral(" 9.8000 N")}));
    EXPECT_EQ(texto(QStringLiteral("select debito from clientes where codigo = %1").arg(maria)), QStringLiteral("9.8000"));
    // Its next file pays the rest: the instalment is settled.
    vistas = retorno(104, nnCef, docMaria, vencMaria, 980, 12);
    EXPECT_EQ(vistas.value(vistas.size() - 1), QStringLiteral("Transação realizada com sucesso. 1 títulos baixados !"))
        << vistas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select codigo, valoratual, quitado from crmovclientes order by documento")),
              (QStringList{jose + QStringLiteral(" 0.0000 S"), maria + QStringLiteral(" 0.0000 S")}));
    EXPECT_EQ(linhas(QStringLiteral("select codigocliente, sum(total) from contdocs where tipopagamento = 'BL'"
                                    " group by codigocliente order by codigocliente")),
              (QStringList{jose + QStringLiteral(" 49.80"), maria + QStringLiteral(" 49.80")}));
    EXPECT_EQ(linhas(QStringLiteral("select codigocliente, sum(valor), sum(valortarifabloquete), contabancaria,"
                                    " bancocontabancaria from caixa where tipopagamento = 'BL'"
                                    " group by codigocliente, contabancaria, bancocontabancaria order by codigocliente")),
              (QStringList{jose + QStringLiteral(" 49.80 2.50 45678-9 1"),
                           maria + QStringLiteral(" 49.80 5.00 45678-9 104")}));

    // 7. The till's closing: each account, bank and number, credited with its own slips and debited its fee.
    fecharCaixa();
    EXPECT_EQ(linhas(QStringLiteral("select conta, codigobanco, movimento, valorcredito, valordebito, historico"
                                    " from movcontasbanco order by conta, codigobanco, movimento")),
              (QStringList{QStringLiteral("45678-9 1 credito 49.8000 0.0000 Crédito Bloqueto 00001"),
                           QStringLiteral("45678-9 1 debito 0.0000 2.5000 Tarifação recebimento bloquete 00001"),
                           QStringLiteral("45678-9 104 credito 49.8000 0.0000 Crédito Bloqueto 00001"),
                           QStringLiteral("45678-9 104 debito 0.0000 5.0000 Tarifação recebimento bloquete 00001")}));
    principal = nullptr;
    responder.reset();
}

} // namespace roteirobancario
