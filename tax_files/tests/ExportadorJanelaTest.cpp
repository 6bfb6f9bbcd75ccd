// The accounting export window driven as a person drives it: the default screen exports a month into
// the eight files; a code typed " 002 " names the coded files; a listed branch and a company code of
// letters and digits only; a failed step named, the button given back, no success told.

#include "tax_files/tests/ExportadorFixture.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "tax_files/screens/T_frmExportadorContabil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace exportador_teste {

using namespace testkit;

class ExportadorJanelaTest : public ExportadorBase {
public:
    void SetUp() override
    {
        ExportadorBase::SetUp();
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("EST1");
        glb_tabelaProdutos = QStringLiteral("produtos");
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
        movimento();
    }
    // From the focused branch box to the first check box: the company code and the period typed.
    void preencher(const QString& codigo)
    {
        tecla(Qt::Key_Return);
        EXPECT_EQ(nomeFocado(), QStringLiteral("CodEmpresaCont"));
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitarEnter(codigo);
        EXPECT_EQ(nomeFocado(), QStringLiteral("inicio"));
        digitarEnter(QStringLiteral("01032024"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("fim"));
        digitarEnter(QStringLiteral("31032024"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("src"));
    }
};

TEST_F(ExportadorJanelaTest, ExportaOMesComATelaPadrao)
{
    Responder r;
    T_frmExportadorContabil w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("cbofilial"));
    EXPECT_EQ(w.cbofilial->currentText(), QStringLiteral("00001"));
    EXPECT_EQ(w.cbofilial->count(), 2);
    EXPECT_EQ(w.cbofilial->itemText(1), QStringLiteral("00002 - FILIAL"));
    EXPECT_EQ(w.CodEmpresaCont->text(), QStringLiteral("001"));
    EXPECT_FALSE(w.pg->isVisible());
    preencher(QStringLiteral("001"));
    clicar(w, QStringLiteral("&Exportar"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Exportação realizada com sucesso ! ")});
    for (const char* nome : {"src.txt", "mater.txt", "ESTIN001.txt", "DATA.txt", "fmvim001.txt", "fmvi2001.txt",
                             "dupls.txt", "fmvi4001.txt"})
        EXPECT_NE(bytesDe(QLatin1String(nome)), QByteArray("<ausente>")) << nome;
    EXPECT_EQ(registros(QStringLiteral("fmvim001.txt")).size(), 5);
    EXPECT_EQ(w.pg->value(), 6);
    EXPECT_FALSE(w.pg->isVisible());
    EXPECT_EQ(w.btExportar->text(), QStringLiteral("Exportar"));
    EXPECT_TRUE(w.btExportar->isEnabled());
    EXPECT_EQ(w.filial, QStringLiteral("00"));
    EXPECT_EQ(w.arquivo, QStringLiteral("produtos"));
    EXPECT_EQ(w.xref, 1200);
}

TEST_F(ExportadorJanelaTest, CodigoDigitadoComBrancosNomeiaOsArquivos)
{
    Responder r;
    T_frmExportadorContabil w;
    mostrar(w);
    preencher(QStringLiteral(" 002 "));
    // Only the stock: its file takes the code, the products file is not written.
    for (QCheckBox* k : {w.src, w.mater, w.entrada, w.saida, w.chkMovEnt, w.chkMovSaida, w.chkDuplicatas})
        clicarEm(k);
    EXPECT_TRUE(w.EstInv->isChecked());
    EXPECT_FALSE(w.mater->isChecked());
    clicar(w, QStringLiteral("&Exportar"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Exportação realizada com sucesso ! ")});
    EXPECT_EQ(registros(QStringLiteral("ESTIN002.txt")).size(), 2);
    EXPECT_EQ(bytesDe(QStringLiteral("mater.txt")), QByteArray("<ausente>"));
    EXPECT_EQ(bytesDe(QStringLiteral("ESTIN001.txt")), QByteArray("<ausente>"));
    EXPECT_EQ(w.pg->value(), 3);
}

TEST_F(ExportadorJanelaTest, RecusaFilialForaDaListaECodigoHostil)
{
    Responder r;
    T_frmExportadorContabil w;
    mostrar(w);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("Todas"));
    clicar(w, QStringLiteral("&Exportar"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Selecione uma filial da lista !")});
    EXPECT_EQ(nomeFocado(), QStringLiteral("cbofilial"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("00002"));
    for (const char* codigo : {"../x", "0 1", "a\\b"}) {
        r.clear();
        clicarEm(w.CodEmpresaCont);
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitar(QLatin1String(codigo));
        clicar(w, QStringLiteral("&Exportar"));
        EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Código da empresa inválido: use apenas letras e números !")})
            << codigo;
        EXPECT_EQ(nomeFocado(), QStringLiteral("CodEmpresaCont"));
    }
    EXPECT_TRUE(QDir(contabil::pasta()).entryList(QDir::Files).isEmpty());
}

TEST_F(ExportadorJanelaTest, FalhaNomeiaOPassoEDevolveOBotao)
{
    Responder r;
    T_frmExportadorContabil w;
    mostrar(w);
    preencher(QStringLiteral("001"));
    // Stock exits without the entries and without an earlier file.
    clicarEm(w.chkMovEnt);
    EXPECT_FALSE(w.chkMovEnt->isChecked());
    clicar(w, QStringLiteral("&Exportar"));
    ASSERT_EQ(r.texts().size(), 1);
    EXPECT_EQ(r.texts().first(), QStringLiteral("A exportação parou em \"Movimentação Saida\":\r\nArquivo "
                                                "fmvi4001.txt não encontrado: marque também \"Movimentação "
                                                "Entrada\"."));
    EXPECT_EQ(w.btExportar->text(), QStringLiteral("Exportar"));
    EXPECT_TRUE(w.btExportar->isEnabled());
    // The earlier steps' files stay written; the failed one and the later ones are not.
    EXPECT_NE(bytesDe(QStringLiteral("fmvim001.txt")), QByteArray("<ausente>"));
    EXPECT_EQ(bytesDe(QStringLiteral("fmvi4001.txt")), QByteArray("<ausente>"));
    EXPECT_EQ(bytesDe(QStringLiteral("dupls.txt")), QByteArray("<ausente>"));
}

} // namespace exportador_teste
