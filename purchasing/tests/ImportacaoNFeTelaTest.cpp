// The NF-e XML import driven as a person drives it: from "Nova" on the entry form, through the import
// window by keys, to the new entry open on the form.
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/screens/T_frmImportacaoNFe.h"
#include "purchasing/tests/ComprasTeste.h"
#include "purchasing/tests/NFeXmlTeste.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

namespace compras_teste {

using namespace testkit;

// Prepares the import on disk and in the database: SetUp points the application's home at a
// temporary folder, gives branch 00001 a CNPJ and writes a two-item NF-e there as nota.xml. The
// test then queues its dialog answers, with escolherArquivo supplying that file, and one click on
// the entry form runs the whole chain. The folder lives as long as the fixture object and is
// removed with it.
class ImportacaoNFeTelaTest : public Loja {
public:
    void SetUp() override
    {
        Loja::SetUp();
        paths::setHomeForTests(home.path());
        c.exec(QStringLiteral("update filiais set cnpj = '99.888.777/0001-00' where codigofilial = '00001'"));
        nfe_teste::Nota n;
        // The supplier's product codes carry punctuation and leading zeros on purpose; the last
        // check of the test expects them reduced to 712345 and 99.
        n.itens = {nfe_teste::Item{QStringLiteral("07.123-4/5"), QStringLiteral("CIMENTO"), QStringLiteral("2.0000"),
                                   QStringLiteral("50.00"), QStringLiteral("100.00")},
                   nfe_teste::Item{QStringLiteral("0099"), QStringLiteral("AREIA"), QStringLiteral("1.0000"),
                                   QStringLiteral("50.00"), QStringLiteral("50.00")}};
        arquivo = home.filePath(QStringLiteral("nota.xml"));
        QFile f(arquivo);
        // A fatal failure in SetUp keeps the test body from running, so a file that could not be
        // created is not mistaken for a failed import. The file is closed when f goes out of
        // scope, before the test reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(n.xml());
    }
    void escolherArquivo(Responder& r)
    {
        // The cast is to a reference, so a dialog of another kind throws instead of being accepted
        // unnoticed.
        r.onDialog([this](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
            return int(QDialog::Accepted);
        });
    }
    QTemporaryDir home;
    QString arquivo;
};

TEST_F(ImportacaoNFeTelaTest, NotaDeFornecedorNovoImportadaPorTeclasEAbertaNaEntrada)
{
    Responder r;
    T_FrmEntrada w;
    mostrar(w);
    r.answer(true); // "Deseja criar uma nova entrada ?"
    r.answer(true); // "Importar XML da NF-e ...?"
    // Set inside the handler and valid while the import window is open; it is not used after that.
    T_frmImportacaoNFe* importacao = nullptr;
    r.onDialog([&](QDialog& d) {
        importacao = dynamic_cast<T_frmImportacaoNFe*>(&d);
        EXPECT_NE(importacao, nullptr);
        mostrar(d);
        EXPECT_EQ(nomeFocado(), QStringLiteral("cboFilial"));
        EXPECT_EQ(importacao->cboFilial->currentText(), QStringLiteral("00001"));
        tecla(Qt::Key_Tab);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtCfopEnt"));
        digitar(QStringLiteral("9.999"));
        tecla(Qt::Key_Tab); // an unknown CFOP keeps the focus
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtCfopEnt"));
        // Selects the rejected code so that typing replaces it; otherwise 1.102 would be added to
        // 9.999.
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitar(QStringLiteral("1.102"));
        tecla(Qt::Key_Tab);
        EXPECT_EQ(nomeFocado(), QStringLiteral("btnEscolherXML"));
        // The file dialog opens inside this key press, while the handler of the import window is
        // still running. The fields below are therefore already filled when it returns.
        tecla(Qt::Key_Return); // opens the file dialog, answered with the fixture
        EXPECT_EQ(importacao->txtNotaFiscalNumero->text(), QStringLiteral("1234"));
        EXPECT_EQ(importacao->txtDataEmi->text(), QStringLiteral("10/12/2026"));
        EXPECT_EQ(importacao->DBGrid1->model()->rowCount(), 2);
        tecla(Qt::Key_S, Qt::AltModifier); // "&Sair"
        // The window has closed itself by now, so its own result is handed back rather than one
        // chosen by the test.
        return d.result();
    });
    // Queued after the import window's handler, matching the order in which the two dialogs open.
    escolherArquivo(r); // the open dialog the import window shows
    clicar(w, QStringLiteral("Nova"));
    // The third message comes from the code 9.999; the fourth shows that the unknown supplier does
    // not stop the import.
    EXPECT_EQ(r.texts(),
              (QStringList{QStringLiteral("Deseja criar uma nova entrada ?"),
                           QStringLiteral("Importar XML da NF-e (NOTA FISCAL ELETRÔNICA)?"),
                           QStringLiteral("CFOP não encontrado !!"),
                           QStringLiteral("Fornecedor da NFe não está cadastrado e será cadastrado automáticamente "),
                           QStringLiteral("Arquivo importado com sucesso!"),
                           QStringLiteral("Entrada nr. 00001 dados processados com sucesso !")}));
    EXPECT_EQ(w.txtnf->text(), QStringLiteral("1234"));
    EXPECT_EQ(w.txtfornecedor->currentText(), QStringLiteral("GAMA MATERIAIS"));
    // The entry is stored as number 1 and shown as 00001 in the message. The total of 154.50 is
    // not the sum of the two items, which is 150.00.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select numero, importada, cfopentrada, valornota from moventradas")),
              QStringList{QStringLiteral("1 S 1.102 154.50")});
    // Ordered by inc to follow the items of the note: 07.123-4/5 becomes 712345 and 0099 becomes
    // 99.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codfornecedor, quantidade from entradas order by inc")),
              (QStringList{QStringLiteral("712345 2.00"), QStringLiteral("99 1.00")}));
}

} // namespace compras_teste
