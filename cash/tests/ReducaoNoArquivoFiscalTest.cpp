// A Z reduction made on the workstation reaches the month's tax file: a sale rung up on the item screen,
// the Z reduction from the fiscal-printer menu (which captures the reduction into 60m and 60a), then
// the tax-file window driven with keys and clicks; the file holds the reduction's 60M line and its 60A
// line, and record 90 counts them.

#include "app/Telas.h"
#include "core/DataModules.h"
#include "fiscal/screens/T_FrmMenuECF.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Usuario.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"
#include "pos/tests/PosTestSupport.h"
#include "tax_files/Sef.h"
#include "tax_files/screens/T_FrmSEF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace reducaoarquivo {

// Reads one value and returns it as text, so that counters, dates and group_concat results can be
// compared directly with string literals.
QString texto(const QString& sql)
{
    return testkit::db().scalar(sql).toString();
}

// Adds to the sales-screen fixture what a tax file depends on: empty movement tables, a fully
// described branch and an empty output folder. What it changes outside the database is put back
// when the test ends.
class ReducaoNoArquivoFiscalTest : public postest::PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // The test reads 60m without a where clause and expects exactly two type 60 lines in the
        // file, so a row left by an earlier test would change both.
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "60m", "60a", "moventradas",
                              "entradas", "contnfsaida", "vendanf", "continventario", "produtosinventario"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("update senhas set gerente='S' where operador='ANA'"));
        // An update changes nothing when no row matches, so branch 00001 must already exist once
        // PosTest::SetUp has run.
        c.exec(QStringLiteral(
            "update filiais set descricao='MATRIZ', empresa='MERCADO BOM PRECO LTDA', cnpj='11.222.333/0001-81', "
            "inscricao='12.345.678-9', endereco='RUA DAS FLORES', numero='12', bairro='CENTRO', "
            "cidade='FLORIANÓPOLIS', estado='SC', cep='88010-000', telefone1='(48) 3222-1111', "
            "telefone3='48.3222-22', responsavel='MARIA SOUZA' where codigofilial='00001'"));
        // The test later expects exactly one file in this folder, so files of an earlier run have
        // to go first.
        QDir(sef::pasta()).removeRecursively();
        // Emptied after the branch row is updated, so that no data set loaded before the update is
        // carried into this test.
        _dm().ClientDataSetCf = DataSet();
    }
    void TearDown() override
    {
        _dm().ClientDataSetCf = DataSet();
        PosTest::TearDown();
    }
};

// The three steps depend on each other: the reduction covers the sale of step 1, and the expected
// lines of step 3 are built from the row that step 2 leaves in 60m.
TEST_F(ReducaoNoArquivoFiscalTest, AReductionCapturedOnTheWorkstationIsInTheMonthsFile)
{
    // 1. Two packs of rice (21.00) paid in cash.
    {
        T_PDV2 itens;
        testkit::mostrar(itens);
        // Quantity, asterisk and product code: 2 packs at 10.50 each give the 21.00 checked below.
        testkit::digitar(QStringLiteral("2*789"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_EQ(itens.txtsoma->text(), QStringLiteral("21.00"));
        // The handler has to be in place before Page Up is pressed, because the payment dialog
        // opens while that key is handled. It returns the result the dialog itself reached on
        // Return.
        responder->onDialog([&](QDialog& d) {
            testkit::mostrar(d);
            testkit::digitar(QStringLiteral("21"));
            testkit::tecla(Qt::Key_Return);
            return d.result();
        });
        testkit::tecla(Qt::Key_PageUp);
        ASSERT_EQ(itens.txtsoma->text(), QStringLiteral("0.00"));
    }
    // Drops what the sale recorded, so that the comparison after the reduction sees only the
    // reduction's own question.
    responder->clear();

    // 2. The Z reduction from the fiscal-printer menu.
    {
        T_FrmMenuECF f;
        testkit::mostrar(f);
        responder->answer(true); // "A Redução Z impossibilitará novas impressões ..."
        testkit::clicar(f.btReducaoZ);
    }
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral(
                                      "A Redução Z impossibilitará novas impressões\rde Cupons Fiscais!\r\rContinua ?")});
    responder->clear();
    // The captured reduction belongs to the workstation's branch.
    EXPECT_EQ(texto(QStringLiteral("select group_concat(codigofilial) from `60m`")), QStringLiteral("00001"));
    // The distinct allows several rows in 60a as long as they share the branch. The query on 60m
    // has none, so a second reduction row would show up there as "00001,00001".
    EXPECT_EQ(texto(QStringLiteral("select group_concat(distinct codigofilial) from `60a`")), QStringLiteral("00001"));
    // The day comes from the captured row and not from the clock, so the month chosen and the
    // expected lines follow the reduction itself.
    const QDate dia = testkit::db().scalar(QStringLiteral("select data from `60m`")).toDate();
    ASSERT_TRUE(dia.isValid());
    const QString serie = texto(QStringLiteral("select ECFnumeroserie from `60m`"));
    // Builds the expected 58 characters between the serial number and the closing blanks:
    // 3+2+6+6+6+3+16+16. Amounts lose their decimal point and are filled with zeros on the left,
    // so 21.00 becomes 0000000000002100.
    const QString contadores =
        texto(QStringLiteral("select concat(rpad(mid(ECFnumero, 2, 3), 3, ' '), '2D', lpad(contadorinicial, 6, '0'), "
                             "lpad(contadorfinal, 6, '0'), lpad(numeroreducaoZ, 6, '0'), "
                             "lpad(contadorreinicio, 3, '0'), lpad(replace(vendabruta, '.', ''), 16, '0'), "
                             "lpad(replace(totalgeralECF, '.', ''), 16, '0')) from `60m`"));
    // The working date is set to the reduction's day before the window is created.
    glb_data = dia;

    // 3. The tax file of the reduction's month, Sintegra layout, "Somente Mapa Resumo ECF".
    testkit::Responder r;
    T_FrmSEF w;
    testkit::mostrar(w);
    testkit::clicarEm(w.rdSintegra);
    // month() runs from 1 to 12 and is used as the index without subtracting one, so the list
    // needs an entry ahead of January.
    testkit::escolherComMouse(w.cboMes, sef::textosMeses().at(dia.month()));
    testkit::escolherComMouse(w.cboescolha, QStringLiteral("Somente Mapa Resumo ECF"));
    EXPECT_TRUE(w.chk60->isChecked());
    testkit::clicar(w, QStringLiteral("Validar dados digitados"));
    ASSERT_EQ(r.lastText(), QStringLiteral("Dados validados com sucesso!"));
    testkit::clicar(w, QStringLiteral("Criar Arquivo SEF"));
    const QStringList arquivos = QDir(sef::pasta()).entryList(QDir::Files);
    // On failure the messages the window showed are printed, which tells why no file was written.
    ASSERT_EQ(arquivos.size(), 1) << r.texts().join(QLatin1Char('|')).toStdString();
    QFile f(QDir(sef::pasta()).filePath(arquivos.at(0)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = textfiles::fromCp1252(f.readAll()).split(QStringLiteral("\r\n"));

    QStringList tipo60;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("60")))
            tipo60 << l;
    const QString diaTexto = dia.toString(QStringLiteral("yyyyMMdd"));
    // leftJustified fills up to 20 characters but does not cut a longer serial number.
    const QString seriePreenchida = serie.leftJustified(20, QLatin1Char(' '));
    ASSERT_EQ(tipo60.size(), 2) << linhas.join(QLatin1Char('\n')).toStdString();
    // The parts add up to 126 characters: 3+8+20+58+37. The 60A line below reaches the same length
    // with 3+8+20+4+12+79.
    EXPECT_EQ(tipo60[0], QStringLiteral("60M") + diaTexto + seriePreenchida + contadores + QString(37, QLatin1Char(' ')))
        << tipo60[0].toStdString();
    // The last 16 characters are compared with themselves, so this pins only the 16 before them:
    // the gross sale of 21.00.
    EXPECT_TRUE(contadores.endsWith(QStringLiteral("0000000000002100") + contadores.right(16)))
        << contadores.toStdString();
    EXPECT_EQ(tipo60[1], QStringLiteral("60A") + diaTexto + seriePreenchida + QStringLiteral("1700") +
                             QStringLiteral("000000002100") + QString(79, QLatin1Char(' ')));
    // Record 90 counts the two lines under "60".
    const auto r90 = std::find_if(linhas.begin(), linhas.end(), [](const QString& l) { return l.startsWith("90"); });
    // Must stop the test when there is no record 90, since the next line dereferences the
    // iterator.
    ASSERT_NE(r90, linhas.end());
    EXPECT_TRUE(r90->contains(QStringLiteral("6000000002"))) << r90->toStdString();
}

} // namespace reducaoarquivo
