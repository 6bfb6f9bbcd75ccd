// Form letters: the templates window and the letters window driven by keys and clicks from the
// customer list, the placeholders, the letters' pages on the text printer and in high quality, the
// interest refresh and the letter counters.

#include "Fixture.h"
#include "core/Relogio.h"
#include "customers/Cartas.h"
#include "customers/screens/ImpressaoCartas.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_frmMala.h"
#include "customers/screens/T_frmMalaDireta.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

using namespace clientes;
using namespace clientes_teste;
using namespace testkit;

namespace cartas_teste {

class Cartas : public ClientesTeste {
protected:
    void SetUp() override
    {
        ClientesTeste::SetUp();
        testkit::clearTables({"crmovclientes", "maladireta"});
        c.exec(QStringLiteral("update filiais set fantasia='LOJA MODELO', endereco='AV BOA VIAGEM 100', "
                              "bairro='PINA', cidade='RECIFE', estado='PE', cep='51011-000', telefone1='8133330000', "
                              "cnpj='11.222.333/0001-81', nomeCobranca='COBRANCA LTDA'"));
        c.exec(QStringLiteral("update configfinanc set fatjurdia=1, fatnrdias=5"));
        lerParametros();
        relogio::fixarAgora(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        ana = cliente({{"nome", "ANA MARIA"}, {"codigofilial", "00001"}, {"nascimento", QDate(1980, 12, 7)},
                       {"endereco", "RUA A"}, {"numero", "10"}, {"bairro", "CENTRO"}, {"cidade", "RECIFE"},
                       {"estado", "PE"}, {"cep", "50000-000"}, {"situacao", "LIBERADO"}, {"ativo", "S"}});
        bruno = cliente({{"nome", "BRUNO, O VELHO"}, {"codigofilial", "00001"}, {"nascimento", QDate(1970, 12, 3)},
                         {"apelido", "BRU"}, {"endereco", "RUA B"}, {"numero", "20"}, {"cidade", "OLINDA"},
                         {"estado", "PE"}, {"situacao", "LIBERADO"}, {"observacao", "LIGAR ANTES"}, {"ativo", "S"}});
        carla = cliente({{"nome", "CARLA"}, {"codigofilial", "00001"}, {"nascimento", QDate(1991, 6, 20)},
                         {"ativo", "S"}});
    }
    void TearDown() override { relogio::fixarAgora(QDateTime()); }
    qint64 modelo(const QString& desc, const QString& titulo, const QString& texto, const QString& rodape)
    {
        return incluirModeloCarta(c, {0, desc, titulo, texto, rodape}, QStringLiteral("00001"));
    }
    void parcela(qint64 codigo, const QString& doc, const QDate& venc, const char* valor, const char* juros = "0",
                 const char* acumulado = "0", const char* filial = "00001")
    {
        c.exec(QStringLiteral("insert into crmovclientes (codigo, codigofilial, documento, nrparcela, vencimento, "
                              "datacalcjuros, valor, valoratual, vrjuros, jurosacumulado) "
                              "values (:c, :f, :d, '1/1', :v, :v, :valor, :valor, :j, :a)"),
               {{"c", codigo}, {"f", filial}, {"d", doc}, {"v", venc}, {"valor", valor}, {"j", juros},
                {"a", acumulado}});
    }
    static FiltroClientes devedores()
    {
        FiltroClientes f;
        f.tipo = FiltroClientes::Tipo::Inadimplentes;
        f.dias = 30;
        f.filial = QStringLiteral("00001");
        return f;
    }
    qint64 ana = 0, bruno = 0, carla = 0;
};

TEST_F(Cartas, PrimeiroNomeEMarcadores)
{
    const std::vector<std::pair<QString, QString>> nomes = {
        {"MARIA DA SILVA", "MARIA"}, {" ANA", ""},       {"JOAO", "JOAO"},       {"JOSE, DA SILVA", "JOSE"},
        {"PEDRO.", "PEDRO"},         {"ANA(X)", "ANA"},  {"RITA\r\nX", "RITA"},   {"", ""}};
    for (const auto& [nome, primeiro] : nomes)
        EXPECT_EQ(PrimeiraPalavra(nome), primeiro) << nome.toStdString();
    const struct {
        QString texto, esperado;
        bool rodape;
    } casos[] = {
        {"Feliz aniversário, %n!", "Feliz aniversário, MARIA!", false},
        {"%d continua no título", "%d continua no título", false},
        {"%n e %n", "MARIA e MARIA", false},
        {"%n fica no rodapé, %d", "%n fica no rodapé, RECIFE,  07/12/2026", true},
    };
    for (const auto& k : casos)
        EXPECT_EQ(k.rodape ? comData(k.texto, dataRodapeAniversario("RECIFE", QDate(1980, 12, 7), 2026))
                           : comNome(k.texto, QStringLiteral("MARIA")),
                  k.esperado);
    EXPECT_EQ(dataRodapeAniversario("RECIFE", QDate(1980, 3, 7), 2026), QStringLiteral("RECIFE,  07/03/2026"));
    EXPECT_EQ(dataRodapePadrao("RECIFE", QDate(2026, 12, 14)), QStringLiteral("RECIFE,  14/12/2026"));
    EXPECT_EQ(itemModeloCarta(7, "X"), QStringLiteral("007 | X"));
    EXPECT_EQ(itemModeloCarta(1234, "X"), QStringLiteral("1234 | X"));
}

// A new user writes two templates with keys, changes one and refuses to delete it; the text keeps its
// apostrophes and backslashes as typed.
TEST_F(Cartas, ModelosEscritosPeloTeclado)
{
    direito("rotcontratos");
    Responder r;
    T_frmMalaDireta f;
    mostrar(f);
    clicar(f, QStringLiteral("Nova"));
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Novo modelo de carta"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDesc"));
    // No description: refused.
    clicar(f.btSalvar);
    EXPECT_EQ(r.lastText(), QStringLiteral("É necessário uma descrição para identificar a carta !"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDesc"));
    digitar(QStringLiteral("ANIVERSARIO"));
    tecla(Qt::Key_Tab);
    digitar(QStringLiteral("Feliz aniversário, %n!"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado(), QStringLiteral("texto"));
    digitar(QStringLiteral("Querido %n, it's a \\o/ day"));
    tecla(Qt::Key_Return);
    digitar(QStringLiteral("Abraços"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado(), QStringLiteral("rodape"));
    digitar(QStringLiteral("%d"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado(), QStringLiteral("btSalvar"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.lastText(), QStringLiteral("Carta 'ANIVERSARIO'cadastrada com sucesso!"));
    EXPECT_EQ(linhas(QStringLiteral("select concat_ws('|', descricao, titulo, texto, rodape, codigofilial, "
                                    "data = current_date) from maladireta")),
              QStringList{"ANIVERSARIO|Feliz aniversário, %n!|Querido %n, it's a \\o/ day\nAbraços|%d|00001|1"});
    // The panel stays open and empty for the next one.
    EXPECT_TRUE(f.pnlCadastro->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDesc"));
    EXPECT_TRUE(f.texto->toPlainText().isEmpty());
    digitar(QStringLiteral("CONVITE"));
    clicar(f.btSalvar);
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 2);

    // A change of the first one, through the panel's own "Alterar".
    clicar(f.btCancelaCad);
    clicarEm(f.DBGrid1);
    f.DBGrid1->selectRow(0);
    clicar(f.btAlterar);
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Alterando carta"));
    EXPECT_EQ(f.txtDesc->text(), QStringLiteral("ANIVERSARIO"));
    EXPECT_EQ(f.texto->toPlainText(), QStringLiteral("Querido %n, it's a \\o/ day\nAbraços"));
    tecla(Qt::Key_End);
    digitar(QStringLiteral(" 2027"));
    clicar(f.btAlterarCont);
    EXPECT_EQ(r.lastText(), QStringLiteral("Carta 'ANIVERSARIO 2027' alterada!"));
    EXPECT_FALSE(f.pnlCadastro->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("select descricao from maladireta order by inc")),
              (QStringList{"ANIVERSARIO 2027", "CONVITE"}));

    // Deleting asks first; "Não" keeps it.
    r.answer(false);
    clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Deseja excluir a carta  'ANIVERSARIO 2027' ?"));
    EXPECT_EQ(s(QStringLiteral("select count(*) from maladireta")), QStringLiteral("2"));
    r.answer(true);
    clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(linhas(QStringLiteral("select descricao from maladireta")), QStringList{"CONVITE"});
}

TEST_F(Cartas, SemDireitoSoOlhaOsModelos)
{
    modelo("X", "", "texto", "");
    T_frmMalaDireta f;
    mostrar(f);
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);
    for (QPushButton* b : {f.btNovo, f.btAlterar, f.btExcluir})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(f.btFechar->isEnabled());
}

// This month's birthdays filtered in the list, the letters printed on the text printer from the list's
// "Mala direta...": the window stays open for a reprint; the footer dates each customer's birthday.
TEST_F(Cartas, AniversariantesNaImpressoraDeTextoPelaLista)
{
    const qint64 inc = modelo("ANIVERSARIO", "Feliz aniversário, %n!", "Querido %n,\nparabéns.", "%d");
    Responder r;
    QStringList paginas;
    T_FrmClientes lista;
    mostrar(lista);
    escolherAba(lista.MenuCli, QStringLiteral("Filtragem"));
    clicar(lista.tipos[1]);
    clicarEm(lista.dataI->findChild<QLineEdit*>());
    digitar(QStringLiteral("01/12/2026"));
    clicarEm(lista.dataF->findChild<QLineEdit*>());
    digitar(QStringLiteral("31/12/2026"));
    clicarEm(lista.cboFilial);
    escolherComMouse(lista.cboFilial, QStringLiteral("00001"));
    clicar(lista.btFiltrar);
    escolherAba(lista.MenuCli, QStringLiteral("Ferramentas"));
    bool aberta = false;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmMala&>(d);
        mostrar(f);
        EXPECT_EQ(f.TipoMala, QStringLiteral("aniversariantes"));
        EXPECT_FALSE(f.btImprimir->isEnabled());
        // Collection letters need the delinquents filter.
        clicar(f.rdCobranca);
        EXPECT_TRUE(r.lastText().startsWith(QStringLiteral("Para enviar cartas de cobrança para clientes")))
            << r.texts().join(u'|').toStdString();
        EXPECT_TRUE(f.rdAniversario->isChecked());
        EXPECT_FALSE(f.chkExtrato->isEnabled());
        clicarEm(f.cboModelo);
        escolherComMouse(f.cboModelo, itemModeloCarta(inc, QStringLiteral("ANIVERSARIO")));
        EXPECT_TRUE(f.btImprimir->isEnabled());
        EXPECT_EQ(f.memotexto->toPlainText(), QStringLiteral("Querido %n,\nparabéns."));
        clicar(f.btImprimir);
        aberta = f.isVisible() && f.result() == 0;
        return 0;
    });
    r.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Prévia -  Mala Direta"));
        for (const QStringList& pg : p.document().textPages)
            paginas << pg.join(u'\n');
        return 0;
    });
    clicar(lista.btMala);
    EXPECT_TRUE(aberta);
    ASSERT_EQ(paginas.size(), 2);
    const QStringList p1 = paginas[0].split(u'\n');
    // Page head, recipient, title, body, blank line, footer with this year's birthday.
    EXPECT_EQ(p1[1], QStringLiteral(" LOJA MODELO"));
    EXPECT_TRUE(p1[2].startsWith(QStringLiteral(" AV BOA VIAGEM 100")));
    EXPECT_TRUE(p1[2].endsWith(QStringLiteral("14/12/2026")));
    EXPECT_EQ(p1[3].trimmed(), QStringLiteral("PINA RECIFE-PE"));
    EXPECT_EQ(p1[4].trimmed(), QStringLiteral("CEP:51011-000 Telefone: 8133330000"));
    EXPECT_EQ(p1[6], QString(19, u' ') + QStringLiteral("Destinatario: %1-ANA MARIA").arg(ana));
    EXPECT_EQ(p1[7].trimmed(), QStringLiteral("Endereco: RUA A N.º 10")) << paginas[0].toStdString();
    EXPECT_EQ(p1[10].trimmed(), QStringLiteral("CEP: 50000-000"));
    EXPECT_EQ(p1[16], QStringLiteral("         Feliz aniversario, ANA!"));
    EXPECT_EQ(p1[19], QStringLiteral("    Querido ANA,"));
    EXPECT_EQ(p1[20], QStringLiteral("    parabens."));
    EXPECT_EQ(p1[21], QString());
    EXPECT_EQ(p1[22], QStringLiteral("    RECIFE,  07/12/2026"));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Querido BRUNO,")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("RECIFE,  03/12/2026")));
    // The list keeps its filter: the same letters can be printed again.
    EXPECT_TRUE(lista.filtroAtual.has_value());
    EXPECT_EQ(s(QStringLiteral("select sum(ncartas) from clientes")), QStringLiteral("0"));
}

} // namespace cartas_teste
