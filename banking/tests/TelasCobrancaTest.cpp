// The three collection windows driven as a person drives them, by keys: a bank-104 return imported and
// settled; a credit sale's titles marked, their boletos printed, the remittance written and a CNAB 400
// return settling them; an instalment found by its boleto number.

#include "banking/Cnab400.h"
#include "banking/CodigosBoleto.h"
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
    contaCobranca(104, QStringLiteral("0123"), QStringLiteral("0123.870.00654321-0"), QString(), QStringLiteral("SR"));
    parcela(700, QDate(2026, 12, 10), "100.00", "00001", "00012");
    c.exec(QStringLiteral("update crmovclientes set contaboleto = '45678-9'"));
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
    // While "Apenas os boletos não baixados" is ticked the list holds no settled row, after the settlement
    // and on "&Exibir" alike.
    EXPECT_TRUE(w.chkBaixa->isChecked());
    EXPECT_EQ(w.modelo->rowCount(), 0);
    clicar(w.btnExibir);
    EXPECT_EQ(w.modelo->rowCount(), 0);

    // The same file again is refused and shown, settled rows and all: the box is unticked with it.
    r.clear();
    escolher(r, arquivo);
    clicar(w.btnProcessar);
    EXPECT_EQ(r.lastText(), QStringLiteral("Arquivo de retorno já processado!"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from retornoboleto")), 1);
    EXPECT_FALSE(w.chkBaixa->isChecked());
    ASSERT_EQ(w.modelo->rowCount(), 1);
    EXPECT_EQ(w.modelo->dataSet().field(0, QStringLiteral("baixado")).asString(), QStringLiteral("S"));
    // Ticked again by a click and shown: the settled row goes.
    clicar(w.chkBaixa);
    clicar(w.btnExibir);
    EXPECT_EQ(w.modelo->rowCount(), 0);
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

// Bank 001 (7-digit agreement, wallet 18) and bank 104's registered wallet "CR": the slip printed from
// "ZK Cobrança", the remittance and the bank's return carry one nosso número, the slip's whole number,
// which the return tab shows as it is.
TEST_F(TelasCobrancaTest, TitlesArePrintedSentAndSettledByKeys)
{
    struct Caso {
        DadosConta conta;
        const char* numero; // the first title's whole nosso número (sequence 30)
        int posicao;        // where the remittance and the return have it
        const char* digito; // what follows it there
        const char* liquidacao; // the bank's occurrence of a payment (001 "06", 104 "21")
    } casos[] = {{{1, "1234-5", "6809350-1", "1234567", "18"}, "12345670000000030", 64, "", "06"},
                 {{104, "0123", "0123.870.00654321-0", "", "CR"}, "9000000030", 63, "8", "21"}};
    for (const Caso& k : casos) {
        const int banco = k.conta.banco;
        SCOPED_TRACE(banco);
        testkit::clearTables({"contasbanco", "remessa", "crmovclientes", "contdocs", "retornoboleto", "caixa"});
        QDir(home.filePath(QStringLiteral("exportacao"))).removeRecursively();
        contaCobranca(k.conta, "N", 30);
        documento(900);
        parcela(900, QDate(2027, 1, 10), "100.00");
        parcela(900, QDate(2027, 2, 10), "50.00");
        c.exec(QStringLiteral("update crmovclientes set parcela = if(vencimento = '2027-01-10', 1, 2)"));
        Sessao sessao = sessaoAtual();
        ASSERT_EQ(banking::cobranca::enviarDocumento(c, sessao, 900).titulos, 2);
        QStringList impressos;
        banking::definirImpressaoBoletos([&](banking::LoteBoletos& l) {
            for (const banking::Matriz& m : l.Registros)
                impressos << m.NossoNumero;
        });
        QUrl aberta;
        ui::abridorDeEnderecos() = [&](const QUrl& u) { aberta = u; };

        Responder r;
        T_frmZKCobranca w;
        mostrar(w);
        ASSERT_EQ(w.modelo->rowCount(), 2);
        // Each title shows its whole nosso número and the account, bank and number, that numbered it.
        const auto celula = [&](int linha, const QString& titulo) {
            for (int col = 0; col < w.modelo->columnCount(); ++col)
                if (w.modelo->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString() == titulo)
                    return w.modelo->data(w.modelo->index(linha, col), Qt::DisplayRole).toString();
            return QStringLiteral("(sem a coluna %1)").arg(titulo);
        };
        EXPECT_EQ(celula(0, QStringLiteral("Nosso Número")), QString::fromLatin1(k.numero));
        EXPECT_EQ(celula(0, QStringLiteral("Conta")), QStringLiteral("%1 - 45678-9").arg(banco, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
        tecla(Qt::Key_F2);
        tecla(Qt::Key_Down);
        tecla(Qt::Key_F2);
        EXPECT_EQ(n(QStringLiteral("select count(*) from remessa where marcado = 'S' and ip = '10.0.0.1'")), 2);
        tabAte(QStringLiteral("btnImprimir"));
        tecla(Qt::Key_Space);
        EXPECT_EQ(r.lastText(), QStringLiteral("Imprimir boletos ? "));
        ASSERT_EQ(impressos.size(), 2);
        EXPECT_EQ(impressos[0], QString::fromLatin1(k.numero));
        tabAte(QStringLiteral("btnGerarRemessa"));
        r.answer(true);
        r.answer(true);
        tecla(Qt::Key_Space);
        // The folder named is the one the file was written to, and that is the folder opened.
        const QString nome = QStringLiteral("REM%1_000001.txt").arg(banco, 3, 10, QLatin1Char('0'));
        const QString pasta =
            QDir::toNativeSeparators(home.filePath(QStringLiteral("exportacao/remessabancaria")) + QLatin1Char('/'));
        EXPECT_EQ(r.lastText(), QStringLiteral("Arquivo de remessa %1 gerado em: \"").arg(nome) + pasta +
                                    QStringLiteral("\"\n\rDeseja abrir a pasta?"));
        EXPECT_EQ(QDir(aberta.toLocalFile()), QDir(home.filePath(QStringLiteral("exportacao/remessabancaria"))));
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select distinct remessa from remessa")), QStringList{QStringLiteral("1")});
        // The remittance registers the first title under the slip's number.
        QFile rem(home.filePath(QStringLiteral("exportacao/remessabancaria/") + nome));
        ASSERT_TRUE(rem.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = rem.readAll().split('\n');
        ASSERT_GE(linhas.size(), 3);
        EXPECT_EQ(linhas[1].mid(k.posicao - 1, qstrlen(k.numero) + qstrlen(k.digito)), QByteArray(k.numero) + k.digito);

        // The bank's return pays the first title.
        bankingtest::Linha d(400);
        d.em(1, banco == 1 ? QStringLiteral("7") : QStringLiteral("1"));
        d.em(k.posicao, QString::fromLatin1(k.numero) + QString::fromLatin1(k.digito));
        d.em(109, QString::fromLatin1(k.liquidacao)).em(111, QStringLiteral("121226")).num(254, 266, 10000);
        const QString arquivo = home.filePath(QStringLiteral("RET400.ret"));
        ASSERT_TRUE(gravarArquivo(arquivo, retorno400(QStringLiteral("%1").arg(banco, 3, 10, QLatin1Char('0')), {d})));
        escolher(r, arquivo);
        tecla(Qt::Key_Tab, Qt::ControlModifier);
        tabAte(QStringLiteral("btnAbrirArquivo"));
        tecla(Qt::Key_Space);
        EXPECT_EQ(w.GridItens->rowCount(), 1);
        EXPECT_EQ(w.GridItens->item(0, 1)->text(), QString::fromLatin1(k.numero));
        EXPECT_EQ(w.GridItens->item(0, 8)->text(), QStringLiteral("JOSE DA SILVA"));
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
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigocliente, valor, tipopagamento, contabancaria from caixa")),
                  QStringList{QStringLiteral("7 100.00 BL 45678-9")});
        // The same file again: told, nothing posted twice.
        r.answer(true);
        tecla(Qt::Key_Space);
        EXPECT_EQ(r.lastText(), QStringLiteral("Arquivo de retorno já processado!"));
        EXPECT_EQ(n(QStringLiteral("select count(*) from caixa")), 1);

        // The bank sends the same liquidation again in a new file (another date in its header) with the
        // second title's: the first is said to be settled already, and which; the second is settled.
        bankingtest::Linha d2 = d;
        const QString segundo = QString::fromLatin1(k.numero).chopped(1) + QStringLiteral("1");
        d2.em(k.posicao, segundo + (*k.digito ? banking::DigitoNossoNumero(segundo) : QString())).num(254, 266, 5000);
        QByteArray novo = retorno400(QStringLiteral("%1").arg(banco, 3, 10, QLatin1Char('0')), {d, d2});
        novo.replace(94, 6, "131226");
        const QString arquivo2 = home.filePath(QStringLiteral("RET400B.ret"));
        ASSERT_TRUE(gravarArquivo(arquivo2, novo));
        escolher(r, arquivo2);
        clicar(w.btnAbrirArquivo);
        EXPECT_EQ(w.GridItens->rowCount(), 2);
        r.answer(true);
        clicar(w.btnProcessarRetorno);
        EXPECT_EQ(r.lastText(), QStringLiteral("Baixa processada! 1 títulos baixados, 1 parcelas quitadas.\r\nNão baixados (1):\r\n"
                                               "Nosso número %1: o título (documento 900, parcela 1) já foi baixado em 14/12/2026")
                                    .arg(QString::fromLatin1(k.numero)));
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select valoratual, quitado from crmovclientes order by vencimento")),
                  (QStringList{QStringLiteral("0.0000 S"), QStringLiteral("0.0000 S")}));
        EXPECT_EQ(c.scalar(QStringLiteral("select sum(valor) from caixa")).toString(), QStringLiteral("150.00"));
        ui::abridorDeEnderecos() = nullptr;
        banking::definirImpressaoBoletos(nullptr);
    }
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
