// The boleto issue window driven as a person drives it: by document and by period on the laser
// printer for banks 001, 104 and 004, the reprint that keeps its numbers, the remittance file, the
// text slips, envelopes and labels.
#include "banking/screens/T_frmBoletoRave.h"
#include "banking/screens/T_frmImpBol.h"
#include "banking/tests/ApoioBoleto.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/files/TextFiles.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace bankingtest;
using namespace testkit;

namespace {

class ImpBolJanelaTest : public BoletoTest {
public:
    // The previews shown, in order.
    std::vector<report::Document> previas;
    std::vector<QString> legendas;
    void guardarPrevia(Responder& r)
    {
        r.onDialog([this](QDialog& d) {
            auto& p = dynamic_cast<report::PreviewWindow&>(d);
            previas.push_back(p.document());
            legendas.push_back(p.windowTitle());
            return 0;
        });
    }
    // "Pelo documento", the document typed, "&Imprimir".
    void imprimirDocumento(T_frmImpBol& w, const QString& doc)
    {
        clicar(w.optDocumento);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtDocI"));
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitar(doc);
        clicar(w, QStringLiteral("&Imprimir"));
    }
};

} // namespace

TEST_F(ImpBolJanelaTest, LaserSlipsByDocumentForEachBankAndAReprintWithoutNewNumbers)
{
    struct Caso {
        int banco;
        const char* agencia;
        const char* cedente;
        const char* convenio;
        const char* carteira;
        const char* nossoPrimeiro; // printed nosso número of the first instalment (counter at 5)
        const char* bancoImp;
    } casos[] = {
        {1, "1606-3", "6809350-1", "1234567", "18", "12345670000000005", "001-9"},
        {104, "", "1234.870.00001234-5", "", "SR", "8200000005-", "104-0"},
        {4, "0123", "00456789", "", "21", "0000005-", "004-3"},
    };
    for (const auto& k : casos) {
        testkit::clearTables({"contasbanco", "crmovclientes", "contdocs"});
        previas.clear();
        contaCobranca(k.banco, QString::fromLatin1(k.agencia), QString::fromLatin1(k.cedente),
                      QString::fromLatin1(k.convenio), QString::fromLatin1(k.carteira), "N", 5);
        documento(1520);
        parcela(1520, QDate(2027, 1, 10), "100.00");
        parcela(1520, QDate(2027, 2, 10), "100.00");
        parcela(1520, QDate(2027, 3, 10), "100.00");
        parcela(1520, QDate(2027, 4, 10), "100.00", "00002", "", "0"); // paid in another branch: left out

        Responder r;
        guardarPrevia(r);
        guardarPrevia(r);
        T_frmImpBol w;
        mostrar(w);
        // "Nr. controle Boleto" shows the number the account's next slip takes, before and after printing.
        EXPECT_EQ(w.txtnrboleto->text(), QStringLiteral("5"));
        imprimirDocumento(w, QStringLiteral("1520"));
        ASSERT_EQ(previas.size(), 1u) << k.banco << " " << r.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w.txtnrboleto->text(), QStringLiteral("8"));
        // Each slip belongs to the account that numbered it.
        EXPECT_EQ(n(QStringLiteral("select count(*) from crmovclientes where contaboleto = '45678-9'")), 3);
        EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
        EXPECT_EQ(w.boletoRave()->Total(), 3);
        EXPECT_EQ(w.boletoRave()->ProjetoExecutado, QString::number(k.banco).rightJustified(3, u'0') + "TopCustom");
        EXPECT_EQ(bloquetes(1520),
                  (QStringList{QStringLiteral("00005"), QStringLiteral("00006"), QStringLiteral("00007"), QString()}));
        EXPECT_EQ(s(QStringLiteral("select nrboletobancario from contdocs")), QStringLiteral("5"));
        EXPECT_EQ(n(QStringLiteral("select cobrebemproximonumero from contasbanco")), 8);
        ASSERT_EQ(previas[0].pageCount(), 3);
        const QStringList t = textos(previas[0].pages[0]);
        const banking::Matriz& m = w.boletoRave()->Registros[0];
        EXPECT_TRUE(m.NossoNumeroImp.startsWith(QString::fromLatin1(k.nossoPrimeiro)))
            << m.NossoNumeroImp.toStdString();
        EXPECT_TRUE(t.contains(m.NossoNumeroImp));
        EXPECT_TRUE(t.contains(m.Typeline));
        EXPECT_EQ(m.Barcode.size(), 44);
        EXPECT_EQ(m.Typeline.size(), 58);
        EXPECT_TRUE(t.contains(QString::fromLatin1(k.bancoImp)));
        EXPECT_TRUE(t.contains(QStringLiteral("Código: 7 JOSE DA SILVA")));
        EXPECT_TRUE(t.contains(QStringLiteral("10/01/2027")));

        // The reprint keeps the numbers and leaves the counter.
        clicar(w, QStringLiteral("&Imprimir"));
        ASSERT_EQ(previas.size(), 2u);
        EXPECT_EQ(bloquetes(1520).mid(0, 3),
                  (QStringList{QStringLiteral("00005"), QStringLiteral("00006"), QStringLiteral("00007")}));
        EXPECT_EQ(n(QStringLiteral("select cobrebemproximonumero from contasbanco")), 8);
        EXPECT_TRUE(textos(previas[1].pages[0]).contains(m.Typeline));
    }
}

// Slips numbered while the branch named another account are that account's: printed again with the
// branch's present account they would carry a number its bank does not know. The window says which and
// why, and numbers nothing.
TEST_F(ImpBolJanelaTest, ASlipOfAnotherAccountIsNotReprintedWithTheBranchsAccount)
{
    contaCobranca(104, QString(), QStringLiteral("1234.870.00001234-5"), QString(), QStringLiteral("SR"), "N", 2);
    documento(1520);
    parcela(1520, QDate(2027, 1, 10), "99.60", "00001", "00002");
    c.exec(QStringLiteral("update crmovclientes set contaboleto = '98765-4'"));
    Responder r;
    guardarPrevia(r);
    T_frmImpBol w;
    mostrar(w);
    imprimirDocumento(w, QStringLiteral("1520"));
    EXPECT_TRUE(previas.empty());
    EXPECT_EQ(r.lastText(), QStringLiteral("Boletos de outra conta de cobrança: reimprima-os com a conta em que foram"
                                           " emitidos (Filiais, \"Conta Corrente:\").\r\ndocumento 1520, vencimento"
                                           " 10/01/2027: boleto 00002 da conta 98765-4"));
    EXPECT_EQ(n(QStringLiteral("select cobrebemproximonumero from contasbanco")), 2);
    EXPECT_EQ(s(QStringLiteral("select concat(bloquete, ' ', contaboleto) from crmovclientes")),
              QStringLiteral("00002 98765-4"));
}

TEST_F(ImpBolJanelaTest, ByPeriodNumberedInstalmentsKeepTheirNumbersAndTheOthersTakeNewOnes)
{
    contaCobranca(4, QStringLiteral("0123"), QStringLiteral("00456789"), QString(), QStringLiteral("21"), "N", 30);
    documento(1520);
    documento(1521);
    parcela(1520, QDate(2027, 1, 10), "100.00", "00001", "00012");
    parcela(1520, QDate(2027, 2, 10), "100.00");
    parcela(1521, QDate(2027, 3, 10), "80.00", "00001", "00013");
    Responder r;
    guardarPrevia(r);
    T_frmImpBol w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("datai"));
    EXPECT_EQ(w.datai->date(), QDate(2026, 12, 14));
    tecla(Qt::Key_Home); // the day section, stepped down to the 1st
    for (int i = 0; i < 13; ++i)
        tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("dataf"));
    EXPECT_EQ(w.datai->date(), QDate(2026, 12, 1));
    clicar(w, QStringLiteral("&Imprimir"));
    ASSERT_EQ(previas.size(), 1u) << r.texts().join(QLatin1Char('|')).toStdString();
    // 00012 and 00013 kept (an instalment that has a number prints it again); the one without takes 30.
    EXPECT_EQ(bloquetes(1520), (QStringList{QStringLiteral("00012"), QStringLiteral("00030")}));
    EXPECT_EQ(bloquetes(1521), QStringList{QStringLiteral("00013")});
    EXPECT_EQ(n(QStringLiteral("select cobrebemproximonumero from contasbanco")), 31);
    EXPECT_EQ(s(QStringLiteral("select nrboletobancario from contdocs where documento = 1520")), QStringLiteral("30"));
    EXPECT_EQ(previas[0].pageCount(), 3);
}

TEST_F(ImpBolJanelaTest, Bank004WritesItsRemittanceFile)
{
    contaCobranca(4, QStringLiteral("0123"), QStringLiteral("00456789"), QString(), QStringLiteral("21"), "S", 5);
    c.exec(QStringLiteral("update contasbanco set percentualjuros = 1, diasdesconto = 5, percentualdesconto = 10"));
    documento(1520);
    parcela(1520, QDate(2027, 1, 10), "150.00");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("REM1412.txt"));
    Responder r;
    guardarPrevia(r);
    QString proposto;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<QFileDialog&>(d);
        proposto = f.selectedFiles().value(0);
        f.selectFile(arquivo);
        return int(QDialog::Accepted);
    });
    T_frmImpBol w;
    mostrar(w);
    imprimirDocumento(w, QStringLiteral("1520"));
    EXPECT_TRUE(proposto.endsWith(QStringLiteral("REM1412.txt"))) << proposto.toStdString();
    const QStringList linhas = textfiles::readLines(arquivo);
    ASSERT_EQ(linhas.size(), 3);
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 400);
    EXPECT_EQ(linhas[1].mid(62, 8), QStringLiteral("00000051")); // nosso número 5 and its digit
    EXPECT_EQ(linhas[1].mid(173, 6), QStringLiteral("050127"));  // the discount 5 days before the due date
    EXPECT_EQ(linhas[1].mid(218, 16), QStringLiteral("0100011144477735"));
    EXPECT_EQ(linhas[1].mid(326, 8), QStringLiteral("64000100"));
}

TEST_F(ImpBolJanelaTest, RefusalsOfTheIssue)
{
    Responder r;
    T_frmImpBol w;
    mostrar(w);
    clicar(w.optDocumento);
    clicar(w, QStringLiteral("&Imprimir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Digite o documento !"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDocI"));

    parcela(1520, QDate(2027, 1, 10), "100.00");
    digitar(QStringLiteral("1520"));
    clicar(w, QStringLiteral("&Imprimir"));
    EXPECT_TRUE(r.lastText().startsWith(QStringLiteral("Os boletos não foram numerados nem impressos. Falta:\r- a "
                                                       "conta corrente de cobrança da filial 00001")))
        << r.lastText().toStdString();

    c.exec(
        QStringLiteral("insert into processo (processo, cliente, codigocliente) values ('Gerar debitos', 'MARIA', 9)"));
    clicar(w, QStringLiteral("&Imprimir"));
    EXPECT_EQ(r.lastText(),
              QStringLiteral("Existe processos não finalizados: Informação: MARIA Cliente: 9 Gere novamente "
                             "os débitos para os clientes ! "));
    EXPECT_EQ(bloquetes(1520), QStringList{QString()});
}

// Every step the branch still lacks is listed in one message before anything is numbered: first the
// branch's collection account and the expense accounts its page asks with it, then, the account chosen,
// each check digit and the agreement the bank's slip needs. Nothing is numbered until the slips print.
TEST_F(ImpBolJanelaTest, TudoOQueFaltaNumaSoMensagemAntesDeNumerar)
{
    documento(1520);
    parcela(1520, QDate(2027, 1, 10), "100.00");
    parcela(1520, QDate(2027, 2, 10), "100.00");
    Responder r;
    guardarPrevia(r);
    T_frmImpBol w;
    mostrar(w);
    imprimirDocumento(w, QStringLiteral("1520"));
    EXPECT_EQ(
        r.texts(),
        QStringList{QStringLiteral(
            "Os boletos não foram numerados nem impressos. Falta:"
            "\r- a conta corrente de cobrança da filial 00001: \"1 - Arquivos\" > \"9 - Configurações\" > "
            "\"Filiais\", a filial, página \"Cobrança e Contas de Despesas\" (departamento financeiro), "
            "\"Conta Corrente:\" (a conta cadastrada em \"1 - Arquivos\" > \"6 - Contas Bancárias\")."
            "\r- na mesma página, a conta e a sub-conta de despesas para o débito da tarifa da cobrança (a filial "
            "não é gravada com a conta corrente sem elas); as contas de despesas são cadastradas em \"1 - "
            "Arquivos\" > \"8 - Despesas\" > \"1 - Plano de contas\".")});

    // The account of bank 001 without the check digits of the assignor's code and agency, and an agreement
    // of 8 digits: the three in one message; the counter and the instalments untouched.
    contaCobranca(1, QStringLiteral("1606"), QStringLiteral("68093501"), QStringLiteral("12345678"),
                  QStringLiteral("18"), "N", 5);
    r.clear();
    clicar(w, QStringLiteral("&Imprimir"));
    ASSERT_EQ(r.texts().size(), 1);
    const QStringList linhas = r.lastText().split(QLatin1Char('\r'));
    EXPECT_EQ(linhas.value(0), QStringLiteral("Os boletos não foram numerados nem impressos. Falta:"));
    EXPECT_TRUE(linhas.value(1).startsWith(QStringLiteral("- na conta 001 - 45678-9 (\"1 - Arquivos\" > \"6 - Contas "
                                                          "Bancárias\", \"Alterar\"): Favor informar o digito "
                                                          "verificador, para o código do cedente")));
    EXPECT_TRUE(
        r.lastText().contains(QStringLiteral("Favor informar o digito verificador, para a agência do cedente")));
    EXPECT_TRUE(r.lastText().contains(QStringLiteral("O Convênio informado deve ter 6 ou 7 dígitos")));
    EXPECT_EQ(bloquetes(1520), (QStringList{QString(), QString()}));
    EXPECT_EQ(n(QStringLiteral("select cobrebemproximonumero from contasbanco")), 5);
    EXPECT_TRUE(previas.empty());

    // Mended, the slips are numbered and printed.
    c.exec(
        QStringLiteral("update contasbanco set agencia = '1606-3', codigocedente = '6809350-1', convenio = '1234567'"));
    r.clear();
    clicar(w, QStringLiteral("&Imprimir"));
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    EXPECT_EQ(previas.size(), 1u);
    EXPECT_EQ(bloquetes(1520), (QStringList{QStringLiteral("00005"), QStringLiteral("00006")}));
}

// The current document (the document list's row) dated on the working day leaves "Associar número ao
// documento" unticked when the window opens; an older one, or none, leaves it ticked.
TEST_F(ImpBolJanelaTest, DocumentoDoDiaDesmarcaAssociarNumero)
{
    struct Caso {
        int diasAtras; // -1: no current document
        bool marcado;
    };
    for (const Caso k : {Caso{0, false}, Caso{1, true}, Caso{-1, true}}) {
        SCOPED_TRACE(k.diasAtras);
        _dm3().ClientDataSetDoc = DataSet();
        if (k.diasAtras >= 0) {
            const DataSet docs = c.select(QStringLiteral("select 1520 as documento, cast(:d as date) as data"),
                                          {{QStringLiteral("d"), glb_data.addDays(-k.diasAtras)}});
            definirDocumentoAtual(docs, 0);
        }
        T_frmImpBol w;
        mostrar(w);
        EXPECT_EQ(w.Chkboleto->isChecked(), k.marcado);
    }
    _dm3().ClientDataSetDoc = DataSet();
}

TEST_F(ImpBolJanelaTest, TextSlipsNumberEachInstalmentOfADocument)
{
    contaCobranca(4, QStringLiteral("0123"), QStringLiteral("00456789"), QString(), QStringLiteral("21"), "N", 60);
    c.exec(QStringLiteral("update clientes set desconto = 5, cnpj = '' where codigo = 7"));
    parcela(1520, QDate(2027, 1, 10), "100.00");
    parcela(1520, QDate(2027, 2, 10), "100.00");
    parcela(1520, QDate(2027, 3, 10), "100.00");
    Responder r;
    guardarPrevia(r);
    T_frmImpBol w;
    mostrar(w);
    clicar(w.CheckBox1); // no laser printer
    EXPECT_TRUE(w.txtnrboleto->isEnabled());
    EXPECT_TRUE(w.Chkboleto->isChecked()); // number the instalments
    clicar(w.optDocumento);
    digitar(QStringLiteral("1520"));
    clicarEm(w.txtnrboleto);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("50"));
    clicar(w, QStringLiteral("&Imprimir"));
    // The numbers come from the account's counter at confirmation: a number typed below it (given
    // already by the laser road, say) is not used again, and the window shows the numbers it got.
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Nr Final do Boleto Bancário: 62")});
    EXPECT_EQ(bloquetes(1520),
              (QStringList{QStringLiteral("00060"), QStringLiteral("00061"), QStringLiteral("00062")}));
    EXPECT_EQ(n(QStringLiteral("select cobrebemproximonumero from contasbanco")), 63);
    EXPECT_EQ(w.txtnrboleto->text(), QStringLiteral("63"));
    ASSERT_EQ(previas.size(), 1u);
    EXPECT_EQ(legendas[0], QStringLiteral("Prévia do boleto"));
    ASSERT_EQ(previas[0].textPages.size(), 3u);
    const QStringList p = previas[0].textPages[1];
    EXPECT_TRUE(p.value(2).startsWith(QStringLiteral("ATÉ O VENCIMENTO, PAGAVEL EM QUALQUER AGENCIA")));
    EXPECT_TRUE(p.value(2).contains(QStringLiteral("10/02/2027")));
    EXPECT_TRUE(p.value(7).contains(QStringLiteral("1520")));
    EXPECT_TRUE(p.value(9).endsWith(QStringLiteral("105.00")));
    EXPECT_TRUE(p.value(11).startsWith(QStringLiteral(" NAO RECEBER APOS 30 DIAS")));
    EXPECT_EQ(p.value(21), QStringLiteral(" Código: 7 JOSE DA SILVA - CNPJ: - CPF : 111.444.777-35"));
    EXPECT_EQ(p.value(22), QStringLiteral(" RUA DAS FLORES,120 - CENTRO"));
    EXPECT_EQ(p.value(23), QStringLiteral(" TERESINA- PI CEP: 64000-100"));
}

TEST_F(ImpBolJanelaTest, EnvelopesAndLabelsOneRowPerCustomer)
{
    c.exec(QStringLiteral("update filiais set endereco = 'AV FREI SERAFIM', numero = '10', cidade = 'TERESINA',"
                          " estado = 'PI', cnpj = '12.345.678/0001-95' where codigofilial = '00001'"));
    parcela(1520, QDate(2027, 1, 10), "100.00");
    parcela(1520, QDate(2027, 2, 10), "100.00");
    Responder r;
    guardarPrevia(r);
    guardarPrevia(r);
    T_frmImpBol w;
    mostrar(w);
    tecla(Qt::Key_Home);
    for (int i = 0; i < 13; ++i)
        tecla(Qt::Key_Down);
    clicar(w.chkEnvelopes);
    clicar(w.Chkremetente);
    clicar(w, QStringLiteral("&Imprimir"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Imprimir Etiquetas ?"), QStringLiteral("Imprimir Envelopes ?")}));
    ASSERT_EQ(previas.size(), 2u);
    EXPECT_EQ(previas[0].title, QStringLiteral("Etiquetas - modelo 5"));
    EXPECT_EQ(textos(previas[0].pages[0]).first(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(textos(previas[0].pages[0]).size(), 5); // one customer, one label
    EXPECT_EQ(legendas[1], QStringLiteral("Previa das envelopes"));
    ASSERT_EQ(previas[1].textPages.size(), 1u);
    const QStringList e = previas[1].textPages[0];
    EXPECT_EQ(e.value(1), QStringLiteral("LOJA MODELO"));
    EXPECT_EQ(e.value(4), QStringLiteral("CNPJ : 12.345.678/0001-95"));
    EXPECT_EQ(e.value(14).trimmed(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(e.value(18).trimmed(), QStringLiteral("CEP: 64000-100"));
}
