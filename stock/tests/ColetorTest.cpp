// The collector file's import, through the rows it leaves in the count, the archive copy's bytes and
// the emptied file; a bad file leaves everything as it was. Then the panel driven by clicks, with its
// messages.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "stock/Balanco.h"
#include "stock/Coletor.h"
#include "stock/screens/PainelColetor.h"
#include "stock/screens/T_frmbalanco.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace coletor_test {

using namespace estoque;

// Every expected copy name depends on this moment: 14:05:27 on 3 March 2015 gives 03_03_2015_1405
// in copia(), with the seconds dropped. Change one and the other must follow.
const QDateTime instante(QDate(2015, 3, 3), QTime(14, 5, 27));

// Each test starts with an empty home folder, two known products and a newly created count. The
// tests differ in how they reach the import: directly through importarColetor, or through the
// window.
class ColetorTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Set before any path is asked for, because arquivo() and copia() both build on
        // paths::home(). The folder itself is made here, since escrever only opens the file.
        paths::setHomeForTests(home.path());
        QDir().mkpath(home.path() + QStringLiteral("/importacao/coletor"));
        testkit::clearTables({"produtos", "produtosfilial", "contbalanco", "balanco", "filiais"});
        c.exec(QStringLiteral("insert into filiais (codigofilial) values ('00001'), ('00002')"));
        // The stock of 10 and 4 is what the readings are compared with: a reading of 3 for barcode
        // 7891 gives a difference of 3 - 10 = -7.
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, quantidade, custo, "
                              "precovenda) values ('1', '00001', 'ARROZ', '7891', 10, 3, 5), "
                              "('2', '00001', 'AÇÚCAR', '7892', 4, 2, 4)"));
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.5");
        // The session must be filled in first, as the count is created from it; the import later
        // refuses a session of another branch.
        numero = criarBalanco(c, s);
    }
    static QString arquivo()
    {
        return QDir(paths::home()).filePath(QStringLiteral("importacao/coletor/dados_balanco.txt"));
    }
    static QString copia()
    {
        return QDir(paths::home()).filePath(QStringLiteral("importacao/coletor/dados_balanco03_03_2015_1405.txt"));
    }
    // Truncating means a test can write again without traces of the previous bytes. The function
    // returns void because ASSERT_TRUE needs that, and the file is flushed when f goes out of
    // scope.
    static void escrever(const QByteArray& bytes)
    {
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A missing file gives a marker text instead of empty bytes, so the tests can tell an emptied
    // file, which still exists, from one that is not there.
    static QByteArray ler(const QString& caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    // Ordering by inc gives the rows in the order they were inserted, so they line up with the
    // lines of the file. A null product code is shown as '-'.
    QStringList linhasBalanco()
    {
        return testkit::linhas(
            c, QStringLiteral("select ifnull(codigo, '-'), codigobarras, quantidade, qtdprateleiras, "
                              "qtddeposito, quantidadeatual, diferenca, custo from balanco order by inc"));
    }
    // The folder and its files are deleted with the fixture object, which gtest builds anew for
    // each test, so no archive copy passes from one test to the next.
    QTemporaryDir home;
    Sessao s;
    qint64 numero = 0;
    Connection& c = testkit::db();
};

// linhaErrada 0 and an empty textoErrado stand for no bad line; linhas stays empty whenever
// nothing should be written.
struct Caso {
    const char* nome;
    QByteArray bytes;
    Importacao::Estado estado;
    int linhaErrada;
    const char* textoErrado;
    QStringList linhas;
};

TEST_F(ColetorTest, Arquivos)
{
    // A barcode read twice gives two rows, each compared with the whole stock: 3 - 10 = -7 and 1 -
    // 10 = -9, never added together. The byte \xC1 is Á in Latin-1, and an unknown barcode keeps
    // its row with zero cost. One bad line refuses the good ones before it too.
    const std::vector<Caso> casos = {
        {"bom, CR LF",
         "7891;3\r\n7892;2.5\r\n7891;1\r\n",
         Importacao::Importado,
         0,
         "",
         {"1 7891 3.00 3.00 0.00 10.00 -7.00 3.00", "2 7892 2.50 2.50 0.00 4.00 -1.50 2.00",
          "1 7891 1.00 1.00 0.00 10.00 -9.00 3.00"}},
        {"sem quebra final, LF",
         "7892;1\n7891;4",
         Importacao::Importado,
         0,
         "",
         {"2 7892 1.00 1.00 0.00 4.00 -3.00 2.00", "1 7891 4.00 4.00 0.00 10.00 -6.00 3.00"}},
        {"acentos, sem produto",
         "7891;3\r\n\xC1GUA;1\r\n",
         Importacao::Importado,
         0,
         "",
         {"1 7891 3.00 3.00 0.00 10.00 -7.00 3.00", "- ÁGUA 1.00 0.00 0.00 0.00 0.00 0.00"}},
        {"linha 3 errada", "7891;3\n7892;2\nabc\n7891;1\n", Importacao::LinhaErrada, 3, "abc", {}},
        {"; no fim", "7891;3;\r\n", Importacao::LinhaErrada, 1, "7891;3;", {}},
        {"linha vazia", "7891;3\n\n7892;1\n", Importacao::LinhaErrada, 2, "", {}},
        {"quantidade com vírgula", "7891;3,5\n", Importacao::LinhaErrada, 1, "7891;3,5", {}},
        {"código de barras longo",
         "123456789012345678901;1\n",
         Importacao::LinhaErrada,
         1,
         "123456789012345678901;1",
         {}},
        {"vazio", "", Importacao::Vazio, 0, "", {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The cases share one count and one moment, so rows left over would upset the comparison
        // and a copy left over would make the next import end in CopiaExiste.
        c.exec(QStringLiteral("delete from balanco"));
        QFile::remove(copia());
        escrever(k.bytes);
        const Importacao r = importarColetor(c, s, numero, false, instante);
        EXPECT_EQ(r.estado, k.estado);
        // The number is needed beside the text: for a blank second line the text is empty, as it
        // is when nothing is wrong, and only the 2 tells them apart.
        EXPECT_EQ(r.leitura.linhaErrada, k.linhaErrada);
        EXPECT_EQ(r.leitura.textoErrado, QString::fromUtf8(k.textoErrado));
        EXPECT_EQ(linhasBalanco(), k.linhas);
        // The copy must match byte for byte, line ends and \xC1 included, because after the import
        // it is the only place where the readings remain as collected.
        if (k.estado == Importacao::Importado) {
            EXPECT_EQ(ler(copia()), k.bytes);
            EXPECT_EQ(ler(arquivo()), QByteArray());
            EXPECT_EQ(r.linhas, k.linhas.size());
        } else {
            EXPECT_EQ(ler(copia()), QByteArray("<ausente>"));
            EXPECT_EQ(ler(arquivo()), k.bytes);
        }
    }
}

// The deposit choice, a copy of this minute already made, a closed count, another branch's count.
TEST_F(ColetorTest, RecusasEDeposito)
{
    escrever("7891;3\n");
    // With true the 3 units go to qtddeposito and qtdprateleiras stays 0.00; the cases above pass
    // false and get the reverse.
    EXPECT_EQ(importarColetor(c, s, numero, true, instante).estado, Importacao::Importado);
    EXPECT_EQ(linhasBalanco(), QStringList{QStringLiteral("1 7891 3.00 0.00 3.00 10.00 -7.00 3.00")});
    // The same minute again: refused before writing, the file kept.
    escrever("7892;1\n");
    EXPECT_EQ(importarColetor(c, s, numero, true, instante).estado, Importacao::CopiaExiste);
    EXPECT_EQ(linhasBalanco().size(), 1);
    EXPECT_EQ(ler(arquivo()), QByteArray("7892;1\n"));
    EXPECT_EQ(ler(copia()), QByteArray("7891;3\n"));
    // One minute later the copy would be named 1406, so the refusals below cannot come from the
    // copy made at 14:05.
    const QDateTime depois = instante.addSecs(60);
    Sessao outra = s;
    outra.filial = QStringLiteral("00002");
    EXPECT_EQ(importarColetor(c, outra, numero, true, depois).estado, Importacao::OutraFilial);
    ASSERT_EQ(encerrarBalanco(c, s, numero, false), Encerramento::Encerrado);
    EXPECT_EQ(importarColetor(c, s, numero, true, depois).estado, Importacao::Encerrado);
    EXPECT_EQ(linhasBalanco().size(), 1);
    EXPECT_EQ(ler(arquivo()), QByteArray("7892;1\n"));
    // The count is still closed here, yet the missing file is what gets reported.
    QFile::remove(arquivo());
    EXPECT_EQ(importarColetor(c, s, numero, true, depois).estado, Importacao::SemArquivo);
}

// The panel as the operator uses it: "Dados Coletor", "Depósito", "Carrega itens do coletor de dados";
// a bad line is reported with its number and text, and the count is shown again after an import.
TEST_F(ColetorTest, PainelDoBalanco)
{
    // The window takes no session argument, so the connection and these globals, with the
    // fixture's own values, must be in place before it is built.
    definirConexao(testkit::databaseSettings());
    glb_filial = QStringLiteral("00001");
    glb_tabelaProdutos = QStringLiteral("produtos");
    glb_operador = QStringLiteral("ANA");
    glb_ip = QStringLiteral("10.0.0.5");
    relogio::fixarAgora(instante);
    testkit::Responder r;
    T_frmbalanco w;
    testkit::mostrar(w);
    EXPECT_EQ(w.txtnumero->text(), QString::number(numero));
    testkit::clicar(w, QStringLiteral("Dados Coletor"));
    testkit::clicar(w, QStringLiteral("?"));
    EXPECT_EQ(r.lastText(), PainelColetor::textoAjuda());
    EXPECT_TRUE(r.lastText().contains(QStringLiteral("salvo quando é  colocado")));
    escrever("7891;3\r\n7892;x\r\n");
    testkit::clicar(w, QStringLiteral("Carrega itens do coletor de dados"));
    // The message shows the path in its Windows form, although the file read here lies in the
    // temporary folder.
    EXPECT_EQ(r.lastText(),
              QStringLiteral("Linha 2 do arquivo 'C:\\vorudavara\\tolv.net\\importacao\\coletor\\"
                             "dados_balanco.txt' inválida (a quantidade não é um número): '7892;x'\r\n"
                             "Nenhum item foi importado e o arquivo não foi alterado. Corrija o arquivo e "
                             "carregue de novo."));
    // The panel stays open after a bad line, so the corrected file can be loaded without opening
    // it again.
    EXPECT_TRUE(w.pnlColetor->isVisible());
    escrever("7891;3\r\n7892;2\r\n");
    testkit::clicar(w.pnlColetor->rdDeposito);
    // Forgets the earlier messages, so the empty list after the click shows that a successful
    // import is silent.
    r.clear();
    testkit::clicar(w, QStringLiteral("Carrega itens do coletor de dados"));
    EXPECT_TRUE(r.texts().isEmpty());
    EXPECT_FALSE(w.pnlColetor->isVisible());
    EXPECT_EQ(w.stRegistros->text(), QStringLiteral("Registros : 2"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("DBGrid1"));
    // Both readings, 3 + 2, went to the deposit because of the option clicked above.
    EXPECT_EQ(c.scalar(QStringLiteral("select sum(qtddeposito) from balanco")).toString(), QStringLiteral("5.00"));
    EXPECT_EQ(c.scalar(QStringLiteral("select group_concat(distinct usuario) from balanco")).toString(),
              QStringLiteral("ANA"));
    EXPECT_EQ(ler(copia()), QByteArray("7891;3\r\n7892;2\r\n"));
    // Nothing to read: the message names the file, the panel closes and the count is shown again.
    testkit::clicar(w, QStringLiteral("Dados Coletor"));
    // The import left the file empty but present, so it has to be removed to reach the message
    // about a file not found.
    QFile::remove(arquivo());
    testkit::clicar(w, QStringLiteral("Carrega itens do coletor de dados"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Arquivo não encontrado :'C:\\vorudavara\\tolv.net\\importacao\\coletor\\"
                                           "dados_balanco.txt'\r\n Verifique se foi descarregado o arquivo do coletor "
                                           "de dados"));
    EXPECT_FALSE(w.pnlColetor->isVisible());
    // The database refuses the rows: the message names the file and the error, nothing is written and
    // the file keeps its readings.
    c.exec(QStringLiteral("create trigger falha_balanco before insert on balanco for each row "
                          "signal sqlstate '45000' set message_text = 'tabela cheia'"));
    // The trigger belongs to the table and would outlive the test, making later inserts into
    // balanco fail. The destructor drops it even if an assertion ends the test early.
    struct Remover {
        ~Remover() { testkit::db().exec(QStringLiteral("drop trigger if exists falha_balanco")); }
    } remover;
    // Moves to 14:07, since the copy of 14:05 would otherwise stop the import before it reached
    // the trigger.
    relogio::fixarAgora(instante.addSecs(120));
    escrever("7891;1\r\n");
    testkit::clicar(w, QStringLiteral("Dados Coletor"));
    testkit::clicar(w, QStringLiteral("Carrega itens do coletor de dados"));
    EXPECT_TRUE(r.lastText().startsWith(
        QStringLiteral("Não foi possível gravar dados ! Verifique se foi descarregado o balanço do coletor para o "
                       "arquivo 'C:\\vorudavara\\tolv.net\\importacao\\coletor\\dados_balanco.txt' Informe o erro "
                       "abaixo ao suporte : \r\n")))
        << r.lastText().toStdString();
    EXPECT_TRUE(r.lastText().contains(QStringLiteral("tabela cheia")));
    // The two rows are those of the earlier import; the refused one added none.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from balanco")).toInt(), 2);
    EXPECT_EQ(ler(arquivo()), QByteArray("7891;1\r\n"));
    relogio::fixarAgora(QDateTime());
}

} // namespace coletor_test
