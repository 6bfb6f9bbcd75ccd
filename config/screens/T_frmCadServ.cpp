/*
 * Shows the rows of servicos and lets the operator add or delete them. A row is not typed in by
 * hand: a product code is typed or picked, localizar finds the product and keeps it in produto_,
 * and btConfirmarClick imports it once its type has been checked. Leaving the code box also starts
 * the lookup, through eventFilter and txtcodigoExit. After an import or a deletion recarregar must
 * run before contar, because the count is taken from the loaded list.
 */
#include "config/screens/T_frmCadServ.h"

#include "config/Referencias.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/ui/CampoMaiusculo.h"
#include "products/Servicos.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Created on the first call and kept until the program ends, so the rows outlive the form and a
// second form would work on the same list.
DataSet& ClientDataSetServ()
{
    static DataSet lista;
    return lista;
}

namespace servicoscad {
Connection& conexao()
{
    return _dm8().ConnecDm8;
}
} // namespace servicoscad

T_frmCadServ::T_frmCadServ(QWidget* parent) : CadastroBase(ClientDataSetServ(), parent)
{
    setObjectName(QStringLiteral("T_frmCadServ"));
    definirTitulo(QStringLiteral("Manutenção de Serviços"));
    definirColunas({{QStringLiteral("codigoservico"), QStringLiteral("Cód.:")},
                    {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                    {QStringLiteral("valor"), QStringLiteral("Valor R$"), QStringLiteral("###,##0.00"),
                     Qt::AlignRight | Qt::AlignVCenter}});
    lblQuantidade = new QLabel(this);
    // The cast is unchecked: it holds only while the base form's layout is a QVBoxLayout. Index 1
    // puts the count in second place.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, lblQuantidade);
    // These names point at buttons the base class already has; no new button is made here.
    btCadastrar = btnNovo;
    btCadastrar->setText(QStringLiteral("&Cadastrar"));
    btAlterar = btnAlterar;
    btExcluir = btnExcluir;
    btSair = btnFechar;
    btSair->setText(QStringLiteral("&Sair"));
    btnImprimir->hide();

    txtcodigo = new QLineEdit;
    txtcodigo->setObjectName(QStringLiteral("txtcodigo"));
    txtcodigo->setMaxLength(20);
    ui::campoMaiusculo(txtcodigo);
    btPesquisa = new QPushButton(QStringLiteral("..."));
    btPesquisa->setObjectName(QStringLiteral("btPesquisa"));
    // Without this a click would first take the focus from the code box and run its leave check,
    // which on an empty box opens the same search.
    btPesquisa->setFocusPolicy(Qt::NoFocus);
    auto* linhaCodigo = new QWidget;
    auto* h = new QHBoxLayout(linhaCodigo);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(txtcodigo);
    h->addWidget(btPesquisa);
    adicionarCampo(QStringLiteral("Código:"), linhaCodigo);
    lblDescricao = new QLabel;
    adicionarCampo(QString(), lblDescricao);
    txtvalor = new QLineEdit;
    txtvalor->setObjectName(QStringLiteral("txtvalor"));
    // The price comes from the located product and is only shown; btConfirmarClick does not read
    // it.
    txtvalor->setReadOnly(true);
    txtvalor->setFocusPolicy(Qt::NoFocus);
    adicionarCampo(QStringLiteral("Valor R$:"), txtvalor);
    lblFaixa->setText(QStringLiteral("Cadastro"));
    btConfirmar = btnConfirmaInclusao;
    btConfirmar->setText(QStringLiteral("Con&firmar"));
    btCancelar = btnCancelar;
    btCancelar->setText(QStringLiteral("Cancela&r"));
    txtcodigo->installEventFilter(this);

    connect(btCadastrar, &QPushButton::clicked, this, &T_frmCadServ::btCadastrarClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmCadServ::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmCadServ::btExcluirClick);
    connect(btPesquisa, &QPushButton::clicked, this, &T_frmCadServ::btPesquisaClick);
    connect(btConfirmar, &QPushButton::clicked, this, &T_frmCadServ::btConfirmarClick);
    // Drops the connections from this button to the form, so that a click runs k and no slot
    // attached to it earlier.
    disconnect(btCancelar, nullptr, this, nullptr);
    connect(btCancelar, &QPushButton::clicked, this, &T_frmCadServ::k);

    // Created: the list is activated and counted.
    recarregar();
    contar();
}

void T_frmCadServ::showEvent(QShowEvent* e)
{
    CadastroBase::showEvent(e);
    FormShow();
}

void T_frmCadServ::FormShow()
{
    setWindowTitle(glb_titulo);
}

void T_frmCadServ::recarregar()
{
    carregarLista(servicoscad::conexao(), QStringLiteral("select * from servicos"));
}

// Counts the rows in memory, without a query, so it is only as fresh as the last recarregar.
void T_frmCadServ::contar()
{
    lblQuantidade->setText(QString::number(lista().recordCount()) + QStringLiteral(" serviços cadastrados"));
}

void T_frmCadServ::btCadastrarClick()
{
    // Forgets the product of an earlier entry; otherwise typing the same code again would pass
    // btConfirmarClick without a new lookup.
    produto_.reset();
    abrirPainel(Modo::Novo, QStringLiteral("Cadastro"));
    txtcodigo->setFocus();
}

void T_frmCadServ::btPesquisaClick()
{
    std::optional<DataSet> escolhido;
    try {
        escolhido = produtos::servicos().escolherProduto(this, {});
    } catch (const std::exception& e) {
        aviso(QString::fromUtf8(e.what()), u'E');
        return;
    }
    // When nothing was picked the typed code stays as it was. A picked code is only written into
    // the box here; the lookup follows when the box is left or the entry is confirmed.
    if (escolhido && !escolhido->isEmpty())
        txtcodigo->setText(escolhido->field(0, QStringLiteral("codigo")).asString());
    txtcodigo->setFocus();
}

// On success produto_ holds the product and the three fields show it. On a database error or an
// unknown code produto_ stays empty and the result is false, which makes btConfirmarClick stop.
bool T_frmCadServ::localizar()
{
    produto_.reset();
    try {
        produto_ = config::produtoParaServico(servicoscad::conexao(), sessaoAtual(), txtcodigo->text());
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return false;
    }
    if (!produto_) {
        lblDescricao->clear();
        txtvalor->clear();
        aviso(QStringLiteral("Código não encontrado !!"), u'C');
        txtcodigo->clear();
        txtcodigo->setFocus();
        return false;
    }
    // Writes back the code as the product has it, since btConfirmarClick compares the box with
    // this field.
    txtcodigo->setText(produto_->field(0, QStringLiteral("codigo")).asString());
    lblDescricao->setText(produto_->field(0, QStringLiteral("descricao")).asString());
    txtvalor->setText(produto_->field(0, QStringLiteral("precovenda")).asCurrency().toString(2));
    return true;
}

void T_frmCadServ::txtcodigoExit(QWidget* proximo)
{
    if (modo() == Modo::Navegando || proximo == btCancelar)
        return;
    // A box left empty opens the search, while one holding only spaces is left alone without a
    // message.
    if (txtcodigo->text().isEmpty()) {
        btPesquisaClick();
        return;
    }
    if (txtcodigo->text().trimmed().isEmpty())
        return;
    localizar();
}

void T_frmCadServ::btConfirmarClick()
{
    if (txtcodigo->text().trimmed().isEmpty()) {
        txtcodigo->setFocus();
        return;
    }
    // The product counts as located only while the box still holds its code. If A1 was located and
    // the box now says A2, the comparison fails and localizar runs again before anything is
    // imported.
    const bool localizado =
        produto_ && produto_->field(0, QStringLiteral("codigo")).asString() == txtcodigo->text().trimmed();
    if (!localizado && !localizar())
        return;
    // Checked after the lookup, because the type is known only from the product's row. A refused
    // product leaves the panel open for another code.
    if (produto_->field(0, QStringLiteral("tipo")).asString().trimmed() != config::TipoServico) {
        aviso(QStringLiteral("O código no cadastro de produtos não é um serviço. Por favor cadastre um item como "
                             "serviço para poder efetuar a importação !"),
              u'C');
        txtcodigo->setFocus();
        return;
    }
    if (!pergunta(QStringLiteral("Importar Serviço '") + produto_->field(0, QStringLiteral("descricao")).asString() +
                  QStringLiteral("' ?")))
        return;
    try {
        config::importarServico(servicoscad::conexao(), sessaoAtual(), txtcodigo->text().trimmed());
    } catch (const DbError& e) {
        // The panel stays open with the code in it, so the operator can confirm again.
        aviso(QStringLiteral("Erro ao gravar. Informe o erro abaixo ao suporte :\r") + db::textoAoOperador(e), u'E');
        return;
    }
    recarregar();
    fecharPainel();
    contar();
}

void T_frmCadServ::btAlterarClick()
{
    // A service is changed as a product, in the product register.
    try {
        produtos::servicos().escolherProduto(this, {});
    } catch (const std::exception& e) {
        aviso(QString::fromUtf8(e.what()), u'E');
    }
}

void T_frmCadServ::btExcluirClick()
{
    // With no rows there is no current row to read codigo from.
    if (lista().isEmpty())
        return;
    const qint64 codigo = lista().field(QStringLiteral("codigo")).asInteger();
    if (!pergunta(QStringLiteral("Deseja excluir o serviço '") + QString::number(codigo) + QStringLiteral("' ?")))
        return;
    // The row is deleted by codigo, the value named in the question, and not by the codigoservico
    // shown in the first column.
    executar(servicoscad::conexao(), QStringLiteral("delete from servicos where codigo = :codigo"),
             {{QStringLiteral("codigo"), codigo}}, true);
    recarregar();
    contar();
}

void T_frmCadServ::k()
{
    fecharPainel();
}

bool T_frmCadServ::eventFilter(QObject* watched, QEvent* event)
{
    // The flag blocks a second check while one is running: the search and the messages opened by
    // txtcodigoExit move the focus themselves and would bring the filter back here.
    if (watched == txtcodigo && event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) &&
        !verificando_) {
        verificando_ = true;
        // Qt has already switched the focus widget when FocusOut arrives, so this is the widget
        // being entered, which lets txtcodigoExit recognise the cancel button.
        txtcodigoExit(QApplication::focusWidget());
        verificando_ = false;
    }
    return CadastroBase::eventFilter(watched, event);
}
