// The customer list and record driven as a person drives them: keys and clicks to the focused widget,
// the messages shown, the rows written; the picker's chosen and cancelled roads; the record's checks
// and key filters as one table; the customer types.

#include "Fixture.h"
#include "customers/Servicos.h"
#include "customers/screens/MenuClientes.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_frmTipoCliente.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

using namespace clientes;
using namespace clientes_teste;
using namespace testkit;

namespace telas_clientes_teste {

class Telas : public ClientesTeste {
protected:
    void SetUp() override
    {
        ClientesTeste::SetUp();
        direito("clicadastrar");
        direito("clialterarcad");
        direito("cliverdados");
        direito("clisituacao");
        direito("CliCredSit");
        direito("clialtercad2");
        direito("alterartipocliente");
    }
};

// F3's road: a new customer with a photo from a file, found again by name, code and CPF, his situation
// changed (with its audit row), his photo shown.
TEST_F(Telas, NovoClienteComFotoEncontradoEAlterado)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("rosto.jpg"));
    QImage img(840, 600, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(arquivo, "JPEG"));

    Responder r;
    r.setDefaultAnswer(true);
    // The list, the record, the file dialog.
    r.onDialog([&](QDialog& d) {
        auto& lista = dynamic_cast<T_FrmClientes&>(d);
        mostrar(lista);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtpesquisa"));
        tecla(Qt::Key_Insert);
        // Back on the list: search by name as typed, key by key.
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtpesquisa"));
        digitar(QStringLiteral("joao"));
        EXPECT_EQ(lista.DBGrid1->model()->rowCount(), 1);
        EXPECT_EQ(lista.DBGrid1->model()->index(0, 3).data().toString(), QStringLiteral("JOAO DA SILVA"));
        // By CPF: letters are refused.
        clicar(lista.modos[2]);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtpesquisa"));
        digitar(QStringLiteral("5299x8224725"));
        EXPECT_EQ(lista.txtpesquisa->text(), QStringLiteral("52998224725"));
        EXPECT_EQ(lista.DBGrid1->model()->rowCount(), 1);
        // By code, then F5 opens it for a change.
        clicar(lista.modos[1]);
        digitar(s(QStringLiteral("select codigo from clientes")));
        EXPECT_EQ(lista.DBGrid1->model()->rowCount(), 1);
        tecla(Qt::Key_F5);
        tecla(Qt::Key_Escape);
        return int(QDialog::Rejected);
    });
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmCadClientes&>(d);
        mostrar(f);
        EXPECT_TRUE(f.BitConfirmar->isVisible());
        EXPECT_FALSE(f.BitAlterar->isVisible());
        EXPECT_EQ(f.ComboSit->currentText(), QStringLiteral("N LIBERADO"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("TxtNome"));
        digitarEnter(QStringLiteral("joao da silva"));
        EXPECT_EQ(f.lblProcesso->text(), QStringLiteral("Cadastrando: JOAO DA SILVA"));
        clicarEm(f.txtSexo);
        digitar(QStringLiteral("m"));
        EXPECT_EQ(f.txtSexo->text(), QStringLiteral("M")) << nomeFocado().toStdString();
        EXPECT_EQ(f.lblsexo->text(), QStringLiteral("Masculino"));
        clicarEm(f.MaskCpf);
        digitar(QStringLiteral("529.982.247-25"));
        clicarEm(f.TxtIden);
        digitar(QStringLiteral("123"));
        escolherAba(f.PageControl1, QStringLiteral("Dados Complementares"));
        clicar(f.btCarregaImg);
        clicar(f, QStringLiteral("Confirmar"));
        return int(QDialog::Accepted);
    });
    r.onDialog([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
        return int(QDialog::Accepted);
    });
    // The record for the change: the situation becomes BLOQUEADO.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmCadClientes&>(d);
        mostrar(f);
        EXPECT_TRUE(f.BitAlterar->isEnabled());
        EXPECT_FALSE(f.imgFoto->pixmap().isNull());
        EXPECT_EQ(f.ComboSit->currentText(), QStringLiteral("N LIBERADO"));
        escolherAba(f.PageControl1, QStringLiteral("Análise de crédito"));
        escolherComMouse(f.ComboSit, QStringLiteral("S BLOQUEADO"));
        clicar(f, QStringLiteral("Gravar"));
        return int(QDialog::Accepted);
    });
    abrirClientes(nullptr);

    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Cliente Cadastrado com sucesso!"),
                                      QStringLiteral("Deseja cadastrar outro cliente ?")}));
    // Answered "Sim" to another customer: closed by the test's Accepted.
    EXPECT_EQ(linhas(QStringLiteral("select nome, sexo, cpf, identidade, situacao, restritiva, codigofilial, operador "
                                    "from clientes")),
              QStringList{QStringLiteral("JOAO DA SILVA M 52998224725 123 BLOQUEADO S 00001 ANA")});
    EXPECT_EQ(linhas(QStringLiteral("select tabela, acao, observacao from auditoria")),
              QStringList{QStringLiteral("Clientes Alteração da situação do cliente Nova situação : BLOQUEADO\r\n.. "
                                         "Anterior :LIBERADO")});
    // The photo: stored reduced to 420 pixels, its full-size copy beside the file.
    QImage foto;
    ASSERT_TRUE(foto.loadFromData(c.scalar(QStringLiteral("select fotocli from clientesfoto")).toByteArray()));
    EXPECT_EQ(foto.width(), 420);
    EXPECT_EQ(QImage(pasta.filePath(QStringLiteral("bkp_rosto.jpg"))).width(), 840);
    EXPECT_EQ(s(QStringLiteral("select count(*) from consultaclientes")), QStringLiteral("1"));
}

// The picker: Enter chooses, Esc closes with the current row but says it was not a choice.
TEST_F(Telas, SeletorEscolhidoECancelado)
{
    cliente({{"nome", "BRUNO"}, {"cidade", "RECIFE"}});
    const qint64 carla = cliente({{"nome", "CARLA"}, {"cidade", "OLINDA"}});
    Responder r;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmClientes&>(d);
        mostrar(f);
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1); // the caller's preload
        digitar(QStringLiteral("CAR"));
        tecla(Qt::Key_Return);
        return f.result();
    });
    servicos().escolherCliente = escolherCliente;
    ClienteEscolhido e = servicos().escolherCliente(nullptr, {PreCarga::Nome, QStringLiteral("B"), 5});
    EXPECT_TRUE(e.escolhido);
    ASSERT_FALSE(e.vazio());
    EXPECT_EQ(e.cliente.field(0, "codigo").asInteger(), carla);
    EXPECT_EQ(e.cliente.field(0, "cidade").asString(), QStringLiteral("OLINDA"));

    r.onDialog([&](QDialog& d) {
        mostrar(d);
        tecla(Qt::Key_Down);
        tecla(Qt::Key_Escape);
        return d.result();
    });
    e = servicos().escolherCliente(nullptr, {PreCarga::Codigo, QString::number(carla), 10});
    EXPECT_FALSE(e.escolhido);
    EXPECT_EQ(e.cliente.field(0, "nome").asString(), QStringLiteral("CARLA"));

    // A double click on a row chooses it, as Enter does.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmClientes&>(d);
        mostrar(f);
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);
        testkit::duploClique(f.DBGrid1, 0);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    e = servicos().escolherCliente(nullptr, {PreCarga::Codigo, QString::number(carla), 10});
    EXPECT_TRUE(e.escolhido);
    EXPECT_EQ(e.cliente.field(0, "nome").asString(), QStringLiteral("CARLA"));
}

// The record's checks and key filters: box, value typed, mode → message, kind, page and focus.
TEST_F(Telas, VerificacoesDoRegistro)
{
    cliente({{"nome", "JA EXISTE"}, {"cpf", "11144477735"}, {"cnpj", "11222333000181"}});
    c.exec(QStringLiteral("insert into listanegra (cpf, excluido) values ('39053344705', 'N')"));
    parametro("cpfobrigatorio", QStringLiteral("S"));
    struct Caso {
        const char* campo;
        QString valor;
        QString mensagem;
        QChar tipo;
        QString focoDepois;
    };
    const std::vector<Caso> casos = {
        {"TxtNome", "", "Nome não pode ser vazio !", 'C', "TxtNome"},
        {"TxtNome", "ja existe", "Já existe cliente com este nome!", 'C', "TxtApelido"},
        {"MaskCpf", "11111111111", "", ' ', "MaskCpf"},
        {"MaskCpf", "39053344705", "CPF incluído na lista negra", 'E', "MaskCpf"},
        {"MaskCpf", "11144477735",
         "Já existe este CPF. Cliente ou no conjuge: JA EXISTE Deseja fazer uma pesquisa no Sistema ", 'Q', "MaskCpf"},
        {"MaskCpf", "12345678900", "CPF Errado !", 'E', "MaskCpf"},
        {"MaskCpf", "abc", "", ' ', "MaskCnpj"},
        {"MaskCnpj", "11222333000181", "Já existe este CNPJ. Cliente: JA EXISTE Deseja fazer uma pesquisa no sistema ?",
         'Q', "MaskCnpj"},
        {"MaskCnpj", "11222333000100", "CNPJ Errado !", 'E', "MaskCnpj"},
        {"MaskCnpj", "", "CNPJ e/ou CPF são campos obrigatórios !", 'I', "MaskCpf"},
        {"MaskCpfConj", "12345678900", "CPF Errado!", 'E', "MaskCpfConj"},
        {"txtCNPJTrab", "11222333000100", "CNPJ Errado !", 'E', "txtCNPJTrab"},
        {"TxtDias", "1a2", "", ' ', "txtdiasvenc"},
        {"TxtCep", "50.0x1", "", ' ', "TxtEstado"},
    };
    for (const Caso& k : casos) {
        Responder r;
        r.setDefaultAnswer(false);
        T_FrmCadClientes f(T_FrmCadClientes::Modo::Novo);
        f.TxtNome->setText(QStringLiteral("FULANO"));
        f.cbocivil->setCurrentText(QStringLiteral("casado(a)"));
        mostrar(f);
        auto* campo = f.findChild<QLineEdit*>(QLatin1String(k.campo));
        ASSERT_TRUE(campo) << k.campo;
        f.PageControl1->setCurrentIndex(f.paginaDe(campo));
        if (campo == f.TxtNome)
            campo->clear();
        clicarEm(campo);
        digitar(k.valor);
        // Leaving the box with Enter, as the operator does.
        tecla(Qt::Key_Return);
        aguardar();
        const QString ctx =
            QLatin1String(k.campo) + QStringLiteral(" '") + k.valor + QStringLiteral("' -> ") + campo->text();
        if (k.mensagem.isEmpty()) {
            EXPECT_TRUE(r.texts().isEmpty()) << ctx.toStdString() << ": " << r.texts().join('|').toStdString();
        } else {
            ASSERT_FALSE(r.messages().empty()) << ctx.toStdString();
            EXPECT_EQ(r.messages().front().texto, k.mensagem) << ctx.toStdString();
            EXPECT_EQ(r.messages().front().tipo, k.tipo) << ctx.toStdString();
        }
        if (k.campo == QLatin1String("TxtDias")) {
            EXPECT_EQ(campo->text(), QStringLiteral("12"));
        }
        if (k.campo == QLatin1String("TxtCep")) {
            EXPECT_EQ(campo->text(), QStringLiteral("50.01"));
        }
        EXPECT_EQ(nomeFocado(), k.focoDepois) << ctx.toStdString();
        EXPECT_EQ(f.PageControl1->currentIndex(), f.paginaDe(focado())) << ctx.toStdString();
    }
}

// The save checks, in their order, with the page and box each sends the operator to.
TEST_F(Telas, VerificacoesDaGravacao)
{
    parametro("cpfobrigatorio", QStringLiteral("S"));
    struct Caso {
        QString sexo, cpf, situacao, ie;
        QString mensagem;
        int pagina;
        QString foco;
    };
    const std::vector<Caso> casos = {
        {"X", "", "N LIBERADO", "", "Informe o SEXO do cliente (F) para Feminino ou (M) para Masculino !", 0,
         "txtSexo"},
        {"F", "", "N LIBERADO", "", "CNPJ e ou CPF são campos obrigatórios !", 0, "MaskCpf"},
        {"", "52998224725", "", "", "Escolha uma situação para o cliente !", 3, "ComboSit"},
        {"", "52998224725", "N LIBERADO", "123",
         "Inscrição Estadual inválida. Prosseguir sem validar a inscrição estadual ?", 0, "TxtIns"},
    };
    for (const Caso& k : casos) {
        Responder r;
        r.setDefaultAnswer(false);
        T_FrmCadClientes f(T_FrmCadClientes::Modo::Novo);
        mostrar(f);
        f.TxtNome->setText(QStringLiteral("ZE"));
        f.txtSexo->setText(k.sexo);
        f.MaskCpf->setText(k.cpf);
        f.TxtIns->setText(k.ie);
        if (k.situacao.isEmpty())
            f.ComboSit->clear();
        clicar(f, QStringLiteral("Confirmar"));
        ASSERT_FALSE(r.messages().empty()) << k.mensagem.toStdString();
        EXPECT_EQ(r.messages().front().texto, k.mensagem);
        EXPECT_EQ(f.PageControl1->currentIndex(), k.pagina) << k.mensagem.toStdString();
        EXPECT_EQ(nomeFocado(), k.foco) << k.mensagem.toStdString();
        EXPECT_EQ(s(QStringLiteral("select count(*) from clientes")), QStringLiteral("0"));
    }
}

// F3 opens the list on the first customers by name, whatever their initials, with their count: not on
// "Clientes: 0" until a search.
TEST_F(Telas, AListaAbreComOsClientesEASuaContagem)
{
    cliente({{"nome", "ZECA"}});
    cliente({{"nome", "BRUNO"}});
    Responder r;
    QString contagem;
    QStringList nomes;
    r.onDialog([&](QDialog& d) {
        auto& lista = dynamic_cast<T_FrmClientes&>(d);
        mostrar(lista);
        contagem = lista.Label3->text();
        for (int i = 0; i < lista.DBGrid1->model()->rowCount(); ++i)
            nomes << lista.DBGrid1->model()->index(i, 3).data().toString();
        tecla(Qt::Key_Escape);
        return int(QDialog::Rejected);
    });
    abrirClientes(nullptr);
    EXPECT_EQ(contagem, QStringLiteral("Clientes:    2"));
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("BRUNO"), QStringLiteral("ZECA")}));
}

// "Deseja cadastrar outro cliente ?" "Sim": the next customer starts with a new form's boxes, the last
// one's birth date, telephone and CPF gone; only the city and state stay, and the form says so.
TEST_F(Telas, OutroClienteComecaVazioMenosACidadeEAUF)
{
    Responder r;
    r.setDefaultAnswer(true);
    T_FrmCadClientes f(T_FrmCadClientes::Modo::Novo);
    const auto cpfEConfirmar = [&](const QString& cpf) {
        clicarEm(f.MaskCpf);
        digitar(cpf);
        clicarEm(f.TxtIden);
        clicar(f, QStringLiteral("Confirmar"));
    };
    mostrar(f);
    EXPECT_FALSE(f.lblMantidos->isVisible());
    digitarEnter(QStringLiteral("joao da silva"));
    tecla(Qt::Key_Return); // nickname
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtNasc"));
    digitar(QStringLiteral("10051980"));
    clicarEm(f.TxtTel1);
    digitar(QStringLiteral("8133334444"));
    escolherComMouse(f.TxtEstado, QStringLiteral("PE"));
    clicarEm(f.txtCidade);
    digitar(QStringLiteral("RECIFE"));
    cpfEConfirmar(QStringLiteral("52998224725"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Cliente Cadastrado com sucesso!"),
                                      QStringLiteral("Deseja cadastrar outro cliente ?")}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtNome"));
    EXPECT_TRUE(f.TxtNome->text().isEmpty());
    EXPECT_EQ(f.txtNasc->text(), QStringLiteral("//"));
    EXPECT_TRUE(f.TxtTel1->text().isEmpty());
    EXPECT_TRUE(f.MaskCpf->text().isEmpty());
    EXPECT_EQ(f.txtCidade->currentText(), QStringLiteral("Recife")); // as the state's list spells it
    EXPECT_EQ(f.TxtEstado->currentText(), QStringLiteral("PE - Pernambuco"));
    EXPECT_TRUE(f.lblMantidos->isVisible());
    EXPECT_EQ(f.lblMantidos->text(), QStringLiteral("Mantidos do cliente anterior (confira antes de confirmar): "
                                                    "Cidade \"Recife\", UF \"PE - Pernambuco\"."));

    r.clear();
    r.setDefaultAnswer(false);
    digitarEnter(QStringLiteral("maria souza"));
    cpfEConfirmar(QStringLiteral("11144477735"));
    // A date left empty is stored as the form's zero date.
    EXPECT_EQ(linhas(QStringLiteral("select nome, nascimento, telefone, cidade, estado from clientes order by codigo")),
              (QStringList{QStringLiteral("JOAO DA SILVA 1980-05-10 8133334444 Recife PE"),
                           QStringLiteral("MARIA SOUZA 1899-12-30  Recife PE")}));
}

// "Deseja cadastrar outro cliente ?" "Sim", then "Confirmar" with the name left empty (or blanks only):
// the form refuses the name and writes nothing, however often it is pressed and whatever else is filled
// in; the banner and the city and state it names stay. With a name the customer is saved.
TEST_F(Telas, OutroClienteSemNomeNaoEGravado)
{
    parametro("cpfobrigatorio", QStringLiteral("S"));
    Responder r;
    r.setDefaultAnswer(true);
    T_FrmCadClientes f(T_FrmCadClientes::Modo::Novo);
    const auto cpf = [&](const QString& numero) {
        clicarEm(f.MaskCpf);
        digitar(numero);
        clicarEm(f.TxtIden);
    };
    mostrar(f);
    digitarEnter(QStringLiteral("joao da silva"));
    escolherComMouse(f.TxtEstado, QStringLiteral("PE"));
    clicarEm(f.txtCidade);
    digitar(QStringLiteral("RECIFE"));
    cpf(QStringLiteral("52998224725"));
    clicar(f, QStringLiteral("Confirmar"));
    ASSERT_EQ(r.texts(), (QStringList{QStringLiteral("Cliente Cadastrado com sucesso!"),
                                      QStringLiteral("Deseja cadastrar outro cliente ?")}));
    const QString banner = f.lblMantidos->text();
    ASSERT_TRUE(f.lblMantidos->isVisible());
    const auto recusado = [&](const char* caso) {
        SCOPED_TRACE(caso);
        EXPECT_FALSE(r.texts().isEmpty());
        EXPECT_EQ(r.texts().count(QStringLiteral("Nome não pode ser vazio !")), r.texts().size())
            << r.texts().join(u'|').toStdString();
        EXPECT_EQ(nomeFocado(), QStringLiteral("TxtNome"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.lblMantidos->isVisible());
        EXPECT_EQ(f.lblMantidos->text(), banner);
        EXPECT_EQ(f.txtCidade->currentText(), QStringLiteral("Recife"));
        EXPECT_EQ(f.TxtEstado->currentText(), QStringLiteral("PE - Pernambuco"));
        EXPECT_EQ(s(QStringLiteral("select count(*) from clientes")), QStringLiteral("1"));
        r.clear();
    };
    r.clear();
    clicar(f, QStringLiteral("Confirmar"));
    recusado("um clique");
    clicar(f, QStringLiteral("Confirmar"));
    tecla(Qt::Key_Tab);
    clicar(f, QStringLiteral("Confirmar"));
    recusado("de novo, depois do Tab");
    digitar(QStringLiteral("   "));
    clicar(f, QStringLiteral("Confirmar"));
    recusado("só espaços");
    // With the name the same form saves the customer, in the city kept.
    r.setDefaultAnswer(false);
    tecla(Qt::Key_Home);
    digitarEnter(QStringLiteral("maria souza"));
    cpf(QStringLiteral("12345678909"));
    clicar(f, QStringLiteral("Confirmar"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Cliente Cadastrado com sucesso!"),
                                      QStringLiteral("Deseja cadastrar outro cliente ?")}));
    EXPECT_EQ(linhas(QStringLiteral("select nome, cpf, cidade, estado from clientes order by codigo")),
              (QStringList{QStringLiteral("JOAO DA SILVA 52998224725 Recife PE"),
                           QStringLiteral("MARIA SOUZA 12345678909 Recife PE")}));
}

// A blacklisted CPF already used by another customer is reported when the box is left, and the
// operator can still save.
TEST_F(Telas, CpfNaListaNegraNaoImpedeAGravacao)
{
    cliente({{"nome", "OUTRO"}, {"cpf", "52998224725"}});
    c.exec(QStringLiteral("insert into listanegra (cpf, excluido) values ('52998224725', 'N')"));
    Responder r;
    r.setDefaultAnswer(false);
    T_FrmCadClientes f(T_FrmCadClientes::Modo::Novo);
    mostrar(f);
    digitarEnter(QStringLiteral("novo cliente"));
    clicarEm(f.MaskCpf);
    digitar(QStringLiteral("52998224725"));
    clicarEm(f.TxtIden);
    clicar(f, QStringLiteral("Confirmar"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("CPF incluído na lista negra"),
                                      QStringLiteral("Cliente Cadastrado com sucesso!"),
                                      QStringLiteral("Deseja cadastrar outro cliente ?")}));
    EXPECT_EQ(linhas(QStringLiteral("select nome, cpf from clientes order by codigo")),
              (QStringList{QStringLiteral("OUTRO 52998224725"), QStringLiteral("NOVO CLIENTE 52998224725")}));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

// A change of a customer deleted meanwhile is reported; nothing is written.
TEST_F(Telas, AlteracaoDeClienteExcluidoMostraErro)
{
    const qint64 cod = cliente({{"nome", "LUIS"}, {"situacao", "LIBERADO"}});
    DataSet row = c.select(QStringLiteral("select * from clientes"));
    c.exec(QStringLiteral("delete from clientes"));
    Responder r;
    T_FrmCadClientes f(T_FrmCadClientes::Modo::Alterar);
    f.preencher(row, DataSet(), QString(), QString());
    mostrar(f);
    EXPECT_EQ(f.codcli, cod);
    clicar(f, QStringLiteral("Gravar"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Cliente não encontrado: foi excluído por outra estação.")});
    EXPECT_EQ(s(QStringLiteral("select count(*) from auditoria")), QStringLiteral("0"));
}

// The "+" buttons: refused without the right, else the register installed by the program opens and the
// list is read again.
TEST_F(Telas, BotoesDosCadastrosDeReferencia)
{
    int abertas = 0;
    telasReferencia().situacoes = [&](QWidget*) {
        ++abertas;
        c.exec(QStringLiteral("insert into situacaocli (descricao, restritiva) values ('SPC', 'S')"));
    };
    Responder r;
    T_FrmCadClientes f(T_FrmCadClientes::Modo::Novo);
    f.TxtNome->setText(QStringLiteral("FULANO"));
    mostrar(f);
    escolherAba(f.PageControl1, QStringLiteral("Análise de crédito"));
    EXPECT_EQ(f.btCadSit->toolTip(), QStringLiteral("adicionar situação"));
    direito("clisituacao", "N");
    clicar(f.btCadSit);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Acesso negado para cadastro de situações, profissões e tipo !")});
    EXPECT_EQ(abertas, 0);
    direito("clisituacao", "S");
    clicar(f.btCadSit);
    EXPECT_EQ(abertas, 1);
    EXPECT_GE(f.ComboSit->findText(QStringLiteral("S SPC")), 0);
    telasReferencia() = {};
}

// The customer types: typed one after another, changed, deleted.
TEST_F(Telas, TiposDeCliente)
{
    Responder r;
    r.setDefaultAnswer(true);
    T_frmTipoCliente f;
    mostrar(f);
    clicar(f, QStringLiteral("Novo"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtdescricao"));
    digitar(QStringLiteral("vip"));
    clicar(f, QStringLiteral("Ok"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtdescricao"));
    digitar(QStringLiteral("ouro"));
    clicar(f, QStringLiteral("Ok"));
    EXPECT_EQ(r.texts(),
              (QStringList{QStringLiteral("Tipo: 'VIP' cadastrado!"), QStringLiteral("Tipo: 'OURO' cadastrado!")}));
    clicar(f, QStringLiteral("Cancelar"));
    r.clear();
    f.DBGrid1->selectRow(1);
    clicar(f.btalterar);
    f.txtdescricao->selectAll();
    digitar(QStringLiteral("prata"));
    clicar(f.btalterarTipo);
    f.DBGrid1->selectRow(0);
    clicar(f.btexcluir);
    EXPECT_EQ(r.texts(),
              (QStringList{QStringLiteral("Tipo: 'PRATA' alterado!"), QStringLiteral("Excluir o tipo : VIP ?")}));
    EXPECT_EQ(linhas(QStringLiteral("select descricao from tipocliente")), QStringList{QStringLiteral("PRATA")});
}

// "&Débitos" opens the statement of the customer found in the list; without the right to see the
// customer's movement it is refused and the focus goes back to the search box.
TEST_F(Telas, DebitosAbreOExtratoDoCliente)
{
    const qint64 carla = cliente({{"nome", "CARLA"}, {"cidade", "OLINDA"}});
    QStringList abertos;
    telasReferencia().extrato = [&](QWidget*, const DataSet& cli) {
        abertos << cli.field(0, "nome").asString() + QLatin1Char(' ') + cli.field(0, "cidade").asString();
    };
    Responder r;
    T_FrmClientes lista;
    mostrar(lista);
    digitar(QStringLiteral("CAR"));
    direito("clivermovimento", "N");
    clicar(lista.bitExtrato);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral(" Acesso negado ao débito do cliente !")});
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtpesquisa"));
    direito("clivermovimento", "S");
    clicar(lista.bitExtrato);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("CARLA OLINDA")});
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtpesquisa"));
    EXPECT_GT(carla, 0);
    telasReferencia() = {};
}

// The list keeps its search between openings; opened again after a sale on credit, it shows the
// customer's debit as it is now, and the balance left of the limit.
TEST_F(Telas, ListaAbertaDeNovoMostraODebitoAtual)
{
    const qint64 carla = cliente({{"nome", "CARLA"}});
    c.exec(QStringLiteral("update clientes set credito=1000 where codigo=:c"), {{QStringLiteral("c"), carla}});
    Responder r;
    {
        T_FrmClientes lista;
        mostrar(lista);
        digitar(QStringLiteral("CAR"));
        EXPECT_EQ(lista.lbldebito->text(), QStringLiteral("0,00"));
        EXPECT_EQ(lista.lblsaldo->text(), QStringLiteral("1000,00"));
        clicar(lista.btFechar);
    }
    c.exec(QStringLiteral("update clientes set debito=49.80 where codigo=:c"), {{QStringLiteral("c"), carla}});
    T_FrmClientes lista;
    mostrar(lista);
    EXPECT_EQ(lista.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(lista.lblcredito->text(), QStringLiteral("1000,00"));
    EXPECT_EQ(lista.lbldebito->text(), QStringLiteral("49,80"));
    EXPECT_EQ(lista.lblsaldo->text(), QStringLiteral("950,20"));
    EXPECT_EQ(lista.lblsaldototal->text(), QStringLiteral("950,20"));
    EXPECT_EQ(r.texts(), QStringList());
}

// The list opened while the shop had no customer: the customers registered from it with "&Novo" are
// shown when the record closes, and a list opened again shows them and one registered elsewhere since,
// with their count: a list shows its rows as they are when it opens and after a change made from it.
TEST_F(Telas, UmaListaVaziaMostraOsClientesCadastradosDepois)
{
    Responder r;
    r.setDefaultAnswer(true);
    r.answer(true);  // "Cliente Cadastrado com sucesso!"
    r.answer(true);  // another customer: "Sim"
    r.answer(true);  // "Cliente Cadastrado com sucesso!"
    r.answer(false); // no third
    const auto cadastrar = [](T_FrmCadClientes& f, const QString& nome, const QString& cpf) {
        EXPECT_EQ(nomeFocado(), QStringLiteral("TxtNome"));
        digitarEnter(nome);
        clicarEm(f.txtSexo);
        digitar(QStringLiteral("f"));
        clicarEm(f.MaskCpf);
        digitar(cpf);
        clicarEm(f.TxtIden);
        digitar(QStringLiteral("77"));
        clicar(f, QStringLiteral("Confirmar"));
    };
    QString antes, depois;
    QStringList nomes;
    r.onDialog([&](QDialog& d) {
        auto& lista = dynamic_cast<T_FrmClientes&>(d);
        mostrar(lista);
        antes = lista.Label3->text();
        clicar(lista.Bitcadastrar);
        depois = lista.Label3->text();
        for (int i = 0; i < lista.DBGrid1->model()->rowCount(); ++i)
            nomes << lista.DBGrid1->model()->index(i, 3).data().toString();
        tecla(Qt::Key_Escape);
        return int(QDialog::Rejected);
    });
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmCadClientes&>(d);
        mostrar(f);
        cadastrar(f, QStringLiteral("maria"), QStringLiteral("529.982.247-25"));
        cadastrar(f, QStringLiteral("ana"), QStringLiteral("111.444.777-35"));
        return f.result();
    });
    abrirClientes(nullptr);
    EXPECT_EQ(antes, QStringLiteral("Clientes:    0"));
    EXPECT_EQ(depois, QStringLiteral("Clientes:    2"));
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("ANA"), QStringLiteral("MARIA")}));

    cliente({{"nome", "BETO"}});
    T_FrmClientes lista;
    mostrar(lista);
    EXPECT_EQ(lista.Label3->text(), QStringLiteral("Clientes:    3"));
    EXPECT_EQ(lista.DBGrid1->model()->index(1, 3).data().toString(), QStringLiteral("BETO"));
}

} // namespace telas_clientes_teste
