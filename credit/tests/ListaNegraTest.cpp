// The customer black list: the entry checks in order (name, identifier, check digits, duplicates only
// when inserting, registered customers also when changing), the window driven by keys and clicks
// (insert, search, change keeping the listing date, removal) with the customer register refusing the
// listed CPF meanwhile, and an operator without CliCredSit who can only look.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "credit/ListaNegra.h"
#include "credit/screens/T_frmListaNegra.h"
#include "customers/Cadastro.h"
#include "platform/db/Connection.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace lista_negra_test {

using namespace credito::listanegra;
using namespace testkit;

class ListaNegraTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_operador = QStringLiteral("ANA");
        glb_filial = QStringLiteral("00001");
        glb_data = QDate(2026, 3, 10);
        testkit::clearTables({"listanegra", "clientes", "senhas"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, clicredsit) values ('ANA', '00001', 'S')"));
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, cnpj) values (1, 'CLIENTE', '11144477735', '')"));
        c.exec(QStringLiteral("insert into listanegra (nome, data, cpf, cnpj, excluido) values "
                              "('JOSE', '2026-01-05', '39053344705', '', 'N'), ('VELHO', '2025-01-05', '52998224725', '', 'S')"));
    }
    std::string linhas(const QString& sql) { return testkit::linhas(c, sql).join(QLatin1Char('\n')).toStdString(); }
    Connection& c = testkit::db();
};

TEST_F(ListaNegraTest, ConferenciaDaEntrada)
{
    struct Caso {
        const char* nome;
        const char* cpf;
        const char* cnpj;
        bool inclusao;
        QString mensagem;
        Campo campo;
    } casos[] = {
        {"", "39053344705", "", true, QStringLiteral("Para inserir na lista negra deve-se informar o Nome!"), Campo::Nome},
        {"ANA", "", "", true, QStringLiteral("Para inserir na lista negra deve-se informar o CPF ou CNPJ!"), Campo::Cpf},
        {"ANA", "12345678900", "", true, QStringLiteral("CPF Errado!"), Campo::Cpf},
        {"ANA", "", "11222333000180", true, QStringLiteral("CNPJ Errado!"), Campo::Cnpj},
        // JOSE's CPF in force: a duplicate when inserting, his own when changing.
        {"ANA", "39053344705", "", true, QStringLiteral("CPF ou CNPJ já cadastrados na lista negra!"), Campo::Cpf},
        {"JOSE", "39053344705", "", false, QString(), Campo::Nome},
        // A removed row counts no more; an empty CNPJ is not compared with JOSE's empty one.
        {"ANA", "52998224725", "", true, QString(), Campo::Nome},
        {"EMPRESA", "", "11222333000181", true, QString(), Campo::Nome},
        // A registered customer, also when changing a row.
        {"ANA", "11144477735", "", true,
         QStringLiteral("Cliente já está cadastrado na sua base de dados. Altere a situação para uma situação restritiva !"),
         Campo::Cpf},
        {"ANA", "11144477735", "", false,
         QStringLiteral("Cliente já está cadastrado na sua base de dados. Altere a situação para uma situação restritiva !"),
         Campo::Cpf},
    };
    for (const auto& k : casos) {
        Entrada e;
        e.nome = QString::fromUtf8(k.nome);
        e.cpf = QString::fromLatin1(k.cpf);
        e.cnpj = QString::fromLatin1(k.cnpj);
        const auto r = recusa(c, e, k.inclusao);
        SCOPED_TRACE(std::string(k.nome) + " " + k.cpf + k.cnpj);
        EXPECT_EQ(r ? r->mensagem : QString(), k.mensagem);
        if (r)
            EXPECT_EQ(int(r->campo), int(k.campo));
    }
}

// A new entry typed and confirmed, the register then refusing that CPF; found by CPF, changed (the
// listing date kept), removed: the register accepts the CPF again.
TEST_F(ListaNegraTest, IncluirPesquisarAlterarExcluirComTeclas)
{
    Responder r;
    T_frmListaNegra w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtPesquisa"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);

    clicar(w, QStringLiteral("Incluir"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtNome"));
    EXPECT_EQ(w.txtData->text(), QStringLiteral("10/03/2026"));
    digitarEnter(QStringLiteral("maria souza"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCPF"));
    digitarEnter(QStringLiteral("12345678900"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCNPJ"));
    tecla(Qt::Key_Tab);
    digitar(QStringLiteral("caloteira"));
    clicar(w, QStringLiteral("Ok"));
    EXPECT_EQ(r.lastText(), QStringLiteral("CPF Errado!"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCPF"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    tecla(Qt::Key_Backspace);
    tecla(Qt::Key_Home);
    digitar(QStringLiteral("52998224725"));
    clicar(w, QStringLiteral("Ok"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma dados ?"));
    EXPECT_FALSE(w.pnlCadastro->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("select nome, data, cpf, cnpj, observacao, excluido from listanegra "
                                    "where excluido = 'N' order by nome")),
              "JOSE 2026-01-05 39053344705   N\nMARIA SOUZA 2026-03-10 52998224725  caloteira N");
    EXPECT_TRUE(clientes::naListaNegra(c, QStringLiteral("cpf"), QStringLiteral("52998224725")));

    // "Pesquisar por" CPF, Enter in the search box.
    clicar(qobject_cast<QAbstractButton*>(w.rgPesquisa->button(1)));
    clicarEm(w.txtPesquisa);
    digitarEnter(QStringLiteral("52998224725"));
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(w.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("MARIA SOUZA"));

    glb_data = QDate(2026, 4, 1);
    clicar(w, QStringLiteral("Alterar"));
    EXPECT_TRUE(w.btnAlterarCad->isVisible());
    EXPECT_FALSE(w.btnInserirCad->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtNome"));
    tecla(Qt::Key_End);
    digitar(QStringLiteral(" LIMA"));
    clicar(w, QStringLiteral("Alterar"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma dados?"));
    EXPECT_EQ(linhas(QStringLiteral("select nome, data from listanegra where cpf = '52998224725' and excluido = 'N'")),
              "MARIA SOUZA LIMA 2026-03-10");

    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0)); // MARIA, after JOSE
    clicar(w, QStringLiteral("Excluir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Excluir,MARIA SOUZA LIMA da lista negra?"));
    EXPECT_EQ(c.scalar(QStringLiteral("select excluido from listanegra where nome = 'MARIA SOUZA LIMA'")).toString(),
              QStringLiteral("S"));
    EXPECT_FALSE(clientes::naListaNegra(c, QStringLiteral("cpf"), QStringLiteral("52998224725")));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
    clicar(w, QStringLiteral("Sair"));
    EXPECT_FALSE(w.isVisible());
}

// Without CliCredSit: searching and looking only.
TEST_F(ListaNegraTest, SemDireitoSomenteConsulta)
{
    c.exec(QStringLiteral("update senhas set clicredsit = 'N'"));
    Responder r;
    T_frmListaNegra w;
    mostrar(w);
    EXPECT_FALSE(w.btnIncluir->isEnabled());
    EXPECT_FALSE(w.btnAlterar->isEnabled());
    EXPECT_FALSE(w.btnExcluir->isEnabled());
    digitarEnter(QStringLiteral("JO"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
    digitarEnter(QStringLiteral("X"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
    EXPECT_TRUE(r.texts().isEmpty());
}

// Two workstations listing the same CPF at the same moment, each past its entry check: one row is
// written, the other workstation is told the CPF is listed already.
TEST_F(ListaNegraTest, DuasEstacoesListandoOMesmoCpfAoMesmoTempoGravamUmaLinha)
{
    for (int rodada = 0; rodada < 10; ++rodada) {
        SCOPED_TRACE(rodada);
        c.exec(QStringLiteral("delete from listanegra where cpf = '98765432100'"));
        std::vector<std::optional<Recusa>> recusas(2);
        const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& k) {
            Entrada e;
            e.nome = i == 0 ? QStringLiteral("MARIA") : QStringLiteral("MARIA SILVA");
            e.cpf = QStringLiteral("98765432100");
            e.data = glb_data;
            recusas[size_t(i)] = incluir(k, e);
        });
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from listanegra where cpf = '98765432100'")).toInt(), 1);
        EXPECT_NE(bool(recusas[0]), bool(recusas[1]));
        for (const auto& r : recusas) {
            if (r)
                EXPECT_EQ(r->mensagem, QStringLiteral("CPF ou CNPJ já cadastrados na lista negra!"));
        }
    }
}

} // namespace lista_negra_test
