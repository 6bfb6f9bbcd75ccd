// The three collection windows driven as a person drives them, by keys: a bank-104 return imported and
// settled; a credit sale's titles marked, their boletos printed, the remittance written and a CNAB 400
// return settling them; an instalment found by its boleto number.

#include "banking/Cnab400.h"
#include "banking/Cobranca.h"
#include "banking/LoteBoleto.h"
#include "banking/Servicos.h"
#include "banking/screens/T_frmProcessaRetorno.h"
#include "banking/screens/T_frmZKCobranca.h"
#include "banking/screens/T_frmboleto.h"
#include "banking/tests/ApoioBoleto.h"
#include "banking/tests/ApoioRetorno.h"
#include "core/Globals.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Navegador.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace bankingtest;
using namespace testkit;

namespace {

class TelasCobrancaTest : public BoletoTest {
public:
    void SetUp() override
    {
        BoletoTest::SetUp();
        testkit::clearTables({"retornoboleto", "remessa", "caixa", "caixas", "interpoladores"});
        ASSERT_TRUE(home.isValid());
        paths::setHomeForTests(home.path());
        glb_caixaAberto = 1;
        c.exec(QStringLiteral("update filiais set contadespesa = '001', cnpj = '12.345.678/0001-90',"
                              " empresa = 'LOJA MODELO COMERCIO LTDA' where codigofilial = '00001'"));
    }
    void TearDown() override
    {
        banking::definirImpressaoBoletos(nullptr);
        BoletoTest::TearDown();
    }
    static void escolher(Responder& r, const QString& arquivo)
    {
        r.onDialog([arquivo](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
            return int(QDialog::Accepted);
        });
    }
    // Tab until the named control has the focus (at most 30 presses).
    static void tabAte(const QString& nome)
    {
        for (int i = 0; i < 30 && nomeFocado() != nome; ++i)
            tecla(Qt::Key_Tab);
        ASSERT_EQ(nomeFocado(), nome);
    }
    QTemporaryDir home;
};

TEST_F(TelasCobrancaTest, ABank104ReturnIsImportedAndSettledByKeys)
{
    parcela(700, QDate(2026, 12, 10), "100.00", "00001", "00012");
    const QString arquivo = home.filePath(QStringLiteral("CEF.ret"));
    ASSERT_TRUE(gravarArquivo(
        arquivo, retorno240(QStringLiteral("104"), 21, {pago240(QStringLiteral("8200000012"), 10000, 150, 0, 250)})));

    Responder r;
    escolher(r, arquivo);
    T_frmProcessaRetorno w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("btnProcessar"));
    tecla(Qt::Key_Space);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma o processamento do arquivo \n\r") + arquivo + QStringLiteral("?"),
                                      QStringLiteral("Dados inseridos com sucesso!")}));
    EXPECT_EQ(w.modelo->rowCount(), 1);
    EXPECT_EQ(w.txtjuros->text(), QStringLiteral("1.50"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("btnBaixar"));
    tecla(Qt::Key_Space);
    EXPECT_EQ(r.lastText(), QStringLiteral("Transação realizada com sucesso. 1 títulos baixados !"));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select tipopagamento, historico, totalbruto from contdocs")),
              QStringList{QStringLiteral("BL Baixa boleto bancário 100.00")});
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select tipopagamento, valor, valortarifabloquete from caixa")),
              QStringList{QStringLiteral("BL 101.50 2.50")});
    EXPECT_EQ(s(QStringLiteral("select quitado from crmovclientes")), QStringLiteral("S"));

    // The same file again is refused and shown.
    r.clear();
    escolher(r, arquivo);
    clicar(w.btnProcessar);
    EXPECT_EQ(r.lastText(), QStringLiteral("Arquivo de retorno já processado!"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from retornoboleto")), 1);
}

TEST_F(TelasCobrancaTest, DeletingNeedsTheManagerRight)
{
    c.exec(QStringLiteral("insert into retornoboleto (codigocliente, documento, valorpago) values (7, '8200000012', 10)"));
    c.exec(QStringLiteral("update senhas set gerente = 'N'"));
    {
        Responder r;
        T_frmProcessaRetorno w;
        mostrar(w);
        EXPECT_FALSE(w.btnExcluir->isEnabled());
    }
    c.exec(QStringLiteral("update senhas set gerente = 'S'"));
    Responder r;
    T_frmProcessaRetorno w;
    mostrar(w);
    ASSERT_TRUE(w.btnExcluir->isEnabled());
    w.DBGrid1->setCurrentIndex(w.modelo->index(0, 0));
    clicar(w.btnExcluir);
    EXPECT_EQ(r.lastText(), QStringLiteral("Deseja excluir o retono do boleto selecionado?"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from retornoboleto")), 0);
    EXPECT_EQ(n(QStringLiteral("select count(*) from auditoria where tabela = 'Retornoboleto'")), 1);
}

TEST_F(TelasCobrancaTest, TitlesArePrintedSentAndSettledByKeys)
{
    contaCobranca(104, QStringLiteral("0123"), QStringLiteral("654321"), QString(), QStringLiteral("1"), "N", 30);
    documento(900);
    parcela(900, QDate(2027, 1, 10), "100.00");
    parcela(900, QDate(2027, 2, 10), "50.00");
    Sessao sessao = sessaoAtual();
    ASSERT_EQ(banking::cobranca::enviarDocumento(c, sessao, 900).titulos, 2);
    int impressos = 0;
    banking::definirImpressaoBoletos([&](banking::LoteBoletos& l) { impressos = l.Total(); });
    QUrl aberta;
    ui::abridorDeEnderecos() = [&](const QUrl& u) { aberta = u; };

    Responder r;
    T_frmZKCobranca w;
    mostrar(w);
    ASSERT_EQ(w.modelo->rowCount(), 2);
    EXPECT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
    tecla(Qt::Key_F2);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_F2);
    EXPECT_EQ(n(QStringLiteral("select count(*) from remessa where marcado = 'S' and ip = '10.0.0.1'")), 2);
    tabAte(QStringLiteral("btnImprimir"));
    tecla(Qt::Key_Space);
    EXPECT_EQ(r.lastText(), QStringLiteral("Imprimir boletos ? "));
    EXPECT_EQ(impressos, 2);
    tabAte(QStringLiteral("btnGerarRemessa"));
    r.answer(true);
    r.answer(true);
    tecla(Qt::Key_Space);
    // The folder named is the one the file was written to, and that is the folder opened.
    const QString pasta = QDir::toNativeSeparators(home.filePath(QStringLiteral("exportacao/remessabancaria")) + QLatin1Char('/'));
    EXPECT_EQ(r.lastText(), QStringLiteral("Arquivo de remessa REM104_000001.txt gerado em: \"") + pasta +
                                QStringLiteral("\"\n\rDeseja abrir a pasta?"));
    EXPECT_EQ(QDir(aberta.toLocalFile()), QDir(home.filePath(QStringLiteral("exportacao/remessabancaria"))));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select distinct remessa from remessa")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("exportacao/remessabancaria/REM104_000001.txt"))));

    // The bank's return pays the first title.
    bankingtest::Linha d(400);
    d.em(1, QStringLiteral("1")).num(59, 73, 30).em(109, QStringLiteral("21")).em(111, QStringLiteral("121226"));
    d.num(254, 266, 10000);
    const QString arquivo = home.filePath(QStringLiteral("CEF400.ret"));
    ASSERT_TRUE(gravarArquivo(arquivo, retorno400(QStringLiteral("104"), {d})));
    escolher(r, arquivo);
    tecla(Qt::Key_Tab, Qt::ControlModifier);
    tabAte(QStringLiteral("btnAbrirArquivo"));
    tecla(Qt::Key_Space);
    EXPECT_EQ(w.GridItens->rowCount(), 1);
    EXPECT_EQ(w.GridItens->item(0, 1)->text(), QStringLiteral("30"));
    EXPECT_EQ(w.txtQuantidade->text(), QStringLiteral("1"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("btnProcessarRetorno"));
    r.answer(true);
    tecla(Qt::Key_Space);
    EXPECT_EQ(r.lastText(), QStringLiteral("Baixa processada! 1 títulos baixados, 1 parcelas quitadas."));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select nossonumero, baixado, valorpago from remessa order by id")),
              (QStringList{QStringLiteral("30 1 100.00"), QStringLiteral("31 0 0.00")}));
    // The instalment the title was sent for is paid, by the customer's receipt and the till's line.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select bloquete, valoratual, valorpago, quitado, tipopagamento"
                                                " from crmovclientes order by vencimento")),
              (QStringList{QStringLiteral("00030 0.0000 100.0000 S BL"), QStringLiteral("00031 50.0000 0.0000 N ")}));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigocliente, total, tipopagamento from contdocs where documento <> 900")),
              QStringList{QStringLiteral("7 100.00 BL")});
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigocliente, valor, tipopagamento from caixa")),
              QStringList{QStringLiteral("7 100.00 BL")});
    // The same file again: told, nothing posted twice.
    r.answer(true);
    tecla(Qt::Key_Space);
    EXPECT_EQ(r.lastText(), QStringLiteral("Arquivo de retorno já processado!"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from caixa")), 1);
    ui::abridorDeEnderecos() = nullptr;
}

TEST_F(TelasCobrancaTest, PrintingWithoutMarksIsRefused)
{
    Responder r;
    T_frmZKCobranca w;
    mostrar(w);
    clicar(w.btnImprimir);
    EXPECT_EQ(r.lastText(), QStringLiteral("Primeiro selecione os boletos a imprimir! "));
}

TEST_F(TelasCobrancaTest, AnInstalmentIsFoundByItsBoletoNumber)
{
    parcela(700, QDate(2026, 12, 10), "100.00", "00001", "00012");
    std::vector<std::pair<int, QString>> abertos;
    banking::servicos().extratoBoleto = [&](QWidget*, int codigo, const QString& nr) { abertos.push_back({codigo, nr}); };
    Responder r;
    T_frmboleto w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnrboleto"));
    digitarEnter(QStringLiteral("12"));
    EXPECT_EQ(w.txtnrboleto->text(), QStringLiteral("00012"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("btok"));
    tecla(Qt::Key_Space);
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0], (std::pair<int, QString>{7, QStringLiteral("00012")}));
    EXPECT_TRUE(w.txtnrboleto->text().isEmpty());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnrboleto"));
    // By the mouse: the field is padded when the click leaves it; a number of 6 characters stays as typed.
    digitar(QStringLiteral("000012"));
    clicarEm(w.btok);
    EXPECT_EQ(r.lastText(), QStringLiteral("Número de boleto não encontrado !"));
    EXPECT_EQ(abertos.size(), 1u);
    banking::servicos().extratoBoleto = nullptr;
}

} // namespace
