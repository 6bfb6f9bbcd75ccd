// The README's banking road for one customer's instalment, by the windows and the files' bytes: the
// slip printed from "Imprimir Boleto Bancário", the bank's return file written for that very slip (CNAB
// 240 of banks 001 and 104 through "Processar retorno boleto bancário"; CNAB 400 through the collection
// window after the remittance it sends), the instalment settled. One figure everywhere: the instalment's
// payment, the customer's receipt and the till's line, which carries the bank's fee (the till's closing
// moves that line to the bank and the fee to the branch's expense account).

#include "banking/Cobranca.h"
#include "banking/screens/T_frmBoletoRave.h"
#include "banking/screens/T_frmImpBol.h"
#include "banking/screens/T_frmProcessaRetorno.h"
#include "banking/screens/T_frmZKCobranca.h"
#include "banking/tests/ApoioBoleto.h"
#include "banking/tests/ApoioRetorno.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/files/Paths.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Navegador.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace bankingtest;
using namespace testkit;

namespace {

class RoteiroBancarioTest : public BoletoTest {
public:
    void SetUp() override
    {
        BoletoTest::SetUp();
        ASSERT_TRUE(home.isValid());
        paths::setHomeForTests(home.path());
        glb_caixaAberto = 1;
        ui::abridorDeEnderecos() = [](const QUrl&) {};
    }
    void TearDown() override
    {
        ui::abridorDeEnderecos() = nullptr;
        BoletoTest::TearDown();
    }
    // A fresh shop's registers as the README's steps 1 to 3 leave them, for an account of `banco`.
    void lojaNova(int banco, const char* agencia, const char* cedente, const char* convenio, const char* carteira)
    {
        testkit::clearTables({"contasbanco", "crmovclientes", "contdocs", "remessa", "retornoboleto", "caixa", "caixas",
                              "interpoladores", "processo"});
        contaCobranca(banco, QString::fromLatin1(agencia), QString::fromLatin1(cedente), QString::fromLatin1(convenio),
                      QString::fromLatin1(carteira), "S", 1);
        c.exec(QStringLiteral("update contasbanco set percentualjuros = 0.03, layoutremessa = 'CNAB400'"));
        c.exec(QStringLiteral("update configfinanc set instrucaocobranca = 'Após 10 dias cobrar 0,000  % juros de mora ao dia.'"));
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
        // The first day registered the company's name; the branch's description stays empty.
        c.exec(QStringLiteral("update filiais set empresa = 'LOJA MODELO COMERCIO LTDA', descricao = '',"
                              " cnpj = '12.345.678/0001-95',"
                              " contadespesa = '00009', subconta = '00001', descricaoconta = 'DESPESAS BANCARIAS',"
                              " descricaosubconta = 'TARIFAS' where codigofilial = '00001'"));
        // A credit sale of 49.80 in one instalment.
        documento(1520);
        c.exec(QStringLiteral("update contdocs set concluido = 'S'"));
        parcela(1520, QDate(2027, 1, 10), "49.80");
    }
    // "Imprimir Boleto Bancário": "Pelo documento", the sale's number, "&Imprimir". The slip printed.
    banking::Matriz imprimirSlip()
    {
        Responder r;
        std::vector<report::Document> previas;
        r.onDialog([&](QDialog& d) {
            previas.push_back(dynamic_cast<report::PreviewWindow&>(d).document());
            return 0;
        });
        T_frmImpBol w;
        mostrar(w);
        clicar(w.optDocumento);
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitar(QStringLiteral("1520"));
        clicar(w, QStringLiteral("&Imprimir"));
        EXPECT_EQ(previas.size(), 1u) << r.texts().join(QLatin1Char('|')).toStdString();
        if (previas.empty())
            return {};
        const QStringList t = textos(previas[0].pages[0]);
        const banking::Matriz m = w.boletoRave()->Registros[0];
        EXPECT_TRUE(t.contains(m.NossoNumeroImp)) << m.NossoNumeroImp.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("LOJA MODELO COMERCIO LTDA"))) << "the Cedente box";
        EXPECT_TRUE(t.contains(QStringLiteral("Após 10 dias cobrar 0,030 % juros de mora ao dia.")))
            << t.join(QLatin1Char('|')).toStdString();
        return m;
    }
    // The same figures everywhere after the settlement.
    void conferirFiguras()
    {
        EXPECT_EQ(linhas(c, QStringLiteral("select valoratual, valorpago, vrultpagamento, quitado, tipopagamento from crmovclientes")),
                  QStringList{QStringLiteral("0.0000 49.8000 49.8000 S BL")});
        EXPECT_EQ(linhas(c, QStringLiteral("select codigocliente, nome, totalbruto, total, concluido from contdocs"
                                           " where tipopagamento = 'BL'")),
                  QStringList{QStringLiteral("7 JOSE DA SILVA 49.80 49.80 S")});
        EXPECT_EQ(linhas(c, QStringLiteral("select codigocliente, valor, valortarifabloquete from caixa where tipopagamento = 'BL'")),
                  QStringList{QStringLiteral("7 49.80 2.50")});
    }
    QTemporaryDir home;
};

// CNAB 240 of banks 001 (a 7-digit agreement: the slip's 17-digit nosso número) and 104: the bank's
// file for the slip printed, imported and settled in "Baixa Boleto Bancário".
TEST_F(RoteiroBancarioTest, ACnab240ReturnSettlesTheSlipPrinted)
{
    const DadosConta casos[] = {{1, "1606-3", "6809350-1", "1234567", "18"}, {104, "", "1234.870.00001234-5", "", "SR"}};
    for (const DadosConta& k : casos) {
        SCOPED_TRACE(k.banco);
        lojaNova(k.banco, k.agencia, k.cedente, k.convenio, k.carteira);
        const banking::Matriz slip = imprimirSlip();
        ASSERT_FALSE(slip.NossoNumero.isEmpty());
        const QString banco = QString::number(k.banco).rightJustified(3, QLatin1Char('0'));
        const QString arquivo = home.filePath(QStringLiteral("RET%1.ret").arg(banco));
        ASSERT_TRUE(gravarArquivo(arquivo, retorno240(banco, 11, {pago240(slip.NossoNumero, 4980, 0, 0, 250)})));
        // The nosso número stands in the bytes where the bank's layout places it.
        const QList<QByteArray> l = QFile::exists(arquivo) ? [&] {
            QFile f(arquivo);
            f.open(QIODevice::ReadOnly);
            return f.readAll().split('\n');
        }()
                                                           : QList<QByteArray>();
        ASSERT_GE(l.size(), 3);
        EXPECT_EQ(k.banco == 1 ? l[2].mid(37, 20) : l[2].mid(46, 10),
                  k.banco == 1 ? slip.NossoNumero.leftJustified(20).toLatin1() : slip.NossoNumero.toLatin1());

        Responder r;
        r.onDialog([arquivo](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
            return int(QDialog::Accepted);
        });
        T_frmProcessaRetorno w;
        mostrar(w);
        ASSERT_EQ(nomeFocado(), QStringLiteral("btnProcessar"));
        tecla(Qt::Key_Space);
        EXPECT_EQ(r.lastText(), QStringLiteral("Dados inseridos com sucesso!"));
        EXPECT_EQ(w.modelo->rowCount(), 1);
        EXPECT_EQ(w.txtTotTitulo->text(), QStringLiteral("49.80"));
        EXPECT_EQ(w.txtTarifa->text(), QStringLiteral("2.50"));
        ASSERT_EQ(nomeFocado(), QStringLiteral("btnBaixar"));
        tecla(Qt::Key_Space);
        EXPECT_EQ(r.lastText(), QStringLiteral("Transação realizada com sucesso. 1 títulos baixados !"));
        conferirFiguras();
    }
}

// CNAB 400 of bank 001: the document sent to collection keeps the slip's number, the remittance carries
// it, and the bank's return for it settles the instalment in "ZK Cobrança".
TEST_F(RoteiroBancarioTest, ACnab400ReturnSettlesTheSlipPrintedAndSentToCollection)
{
    lojaNova(1, "1606-3", "6809350-1", "1234567", "18");
    const banking::Matriz slip = imprimirSlip();
    ASSERT_EQ(slip.NossoNumero, QStringLiteral("12345670000000001"));
    Sessao sessao = sessaoAtual();
    ASSERT_EQ(banking::cobranca::enviarDocumento(c, sessao, 1520).titulos, 1);
    EXPECT_EQ(s(QStringLiteral("select nossonumero from remessa")), QStringLiteral("1"));

    Responder r;
    T_frmZKCobranca w;
    mostrar(w);
    ASSERT_EQ(w.modelo->rowCount(), 1);
    ASSERT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
    tecla(Qt::Key_F2);
    clicar(w.btnGerarRemessa);
    const QString pasta = home.filePath(QStringLiteral("exportacao/remessabancaria"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Arquivo de remessa REM001_000001.txt gerado em: \"") +
                                QDir::toNativeSeparators(pasta + QLatin1Char('/')) +
                                QStringLiteral("\"\n\rDeseja abrir a pasta?"));
    QFile rem(pasta + QStringLiteral("/REM001_000001.txt"));
    ASSERT_TRUE(rem.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = rem.readAll().split('\n');
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas[0].mid(46, 30), QByteArray("LOJA MODELO COMERCIO LTDA     "));
    EXPECT_EQ(linhas[0].mid(26, 5), QByteArray("16063"));
    // The title the bank receives carries the slip's nosso número.
    EXPECT_EQ(linhas[1].mid(63, 17), slip.NossoNumero.toLatin1());

    // The bank's return pays it: 49.80, fee 2.50.
    Linha d(400);
    d.em(1, QStringLiteral("7")).em(64, QString::fromLatin1(linhas[1].mid(63, 17))).em(109, QStringLiteral("06"));
    d.data(111, QDate::currentDate(), QStringLiteral("ddMMyy")).num(182, 188, 250).num(254, 266, 4980);
    const QString arquivo = home.filePath(QStringLiteral("CBR001.ret"));
    ASSERT_TRUE(gravarArquivo(arquivo, retorno400(QStringLiteral("001"), {d})));
    r.onDialog([arquivo](QDialog& dl) {
        dynamic_cast<QFileDialog&>(dl).selectFile(arquivo);
        return int(QDialog::Accepted);
    });
    w.PageControl1->setCurrentIndex(1);
    clicar(w.btnAbrirArquivo);
    ASSERT_EQ(w.GridItens->rowCount(), 1);
    EXPECT_EQ(w.GridItens->item(0, 8)->text(), QStringLiteral("JOSE DA SILVA"));
    clicar(w.btnProcessarRetorno);
    EXPECT_EQ(r.lastText(), QStringLiteral("Baixa processada! 1 títulos baixados, 1 parcelas quitadas."));
    conferirFiguras();
    // The same file again settles nothing more.
    clicar(w.btnProcessarRetorno);
    EXPECT_EQ(r.lastText(), QStringLiteral("Arquivo de retorno já processado!"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from contdocs where tipopagamento = 'BL'")), 1);
}

} // namespace
