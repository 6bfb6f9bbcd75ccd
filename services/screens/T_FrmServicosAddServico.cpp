/*
 * Collects one service line at a time and adds it to the quotation or order open on the services
 * form. Enter or F2 in the code field loads the service, directly or through the T_frmGP lookup,
 * and keeps its register price, tax rate and tax code in members. Leaving quantity or price
 * recalculates the subtotal, and leaving the price also checks it against the register price.
 * BitBtn1Click then validates the code, stores the line and tells the form through itemAdicionado,
 * after which the dialog stays open for the next line.
 */
#include "services/screens/T_FrmServicosAddServico.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "platform/ui/T_frmMensagens.h"
#include "services/Oficina.h"
#include "services/screens/T_FrmServico.h"
#include "services/screens/T_frmGP.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using oficina::Tipo;

T_FrmServicosAddServico::T_FrmServicosAddServico(T_FrmServico* servico, const QString& tabela, const QString& numero)
    : ui::Form(servico), Tabela(tabela), Numero(numero), servico_(servico)
{
    setObjectName(QStringLiteral("T_FrmServicosAddServico"));
    setWindowTitle(QStringLiteral("Adicionar Serviços"));
    auto* g = new QGridLayout(this);
    // Creates the inputs and buttons used below, so it must run before the event filters and the
    // connection are set.
    montarCamposItem(this, g, QStringLiteral("Código - F2 ou Enter"), 2);
    for (QLineEdit* e : {txtQuantidade, txtUnitario})
        e->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmServicosAddServico::BitBtn1Click);
}

// Enter in the code field starts the lookup; in other fields it keeps the base form's behaviour.
// Returning true marks the key as handled.
bool T_FrmServicosAddServico::enterPressed(QWidget* focused)
{
    if (focused == txtCodigo) {
        txtCodigoKeyDown();
        return true;
    }
    return ui::Form::enterPressed(focused);
}

void T_FrmServicosAddServico::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2 && txtCodigo->hasFocus()) {
        txtCodigoKeyDown();
        return;
    }
    ui::Form::keyPressEvent(e);
}

bool T_FrmServicosAddServico::eventFilter(QObject* watched, QEvent* event)
{
    // While FocusOut is delivered, focusWidget() already names the widget that receives the focus.
    // Going to BitBtn2 is left out, so that pressing it does not first bring up the price message.
    if (event->type() == QEvent::FocusOut && focoEntreCampos(event) && QApplication::focusWidget() != BitBtn2) {
        if (watched == txtQuantidade)
            txtQuantidadeExit();
        else if (watched == txtUnitario)
            txtUnitarioExit();
    }
    // The event is passed on in each case, because the field must still do its own work on losing
    // the focus.
    return ui::Form::eventFilter(watched, event);
}

// Loads a service into the fields. A typed code is looked up in the branch's register; an empty
// one opens the search grid, unless the branch has no services to show.
void T_FrmServicosAddServico::txtCodigoKeyDown()
{
    const QString codigo = txtCodigo->text().trimmed();
    // Both ways of choosing end here, so fields and remembered values are set alike. Price and
    // quantity must be in place before calcularSubtotal, and precoCadastro_ becomes the lower
    // limit for ValidarPrecoServico.
    auto escolhido = [this](const QString& cod, const QString& desc, Currency valor, Currency iss, const QString& trib) {
        txtCodigo->setText(cod);
        txtDescricao->setText(desc);
        precoCadastro_ = valor;
        txtUnitario->setText(valor.format(u"##0.00"));
        aliquota_ = iss;
        tributacao_ = trib;
        txtQuantidade->setText(QStringLiteral("1.00"));
        calcularSubtotal();
        txtQuantidade->setFocus();
        txtQuantidade->selectAll();
    };
    if (!codigo.isEmpty()) {
        const DataSet d = _dm12().connection().select(
            QStringLiteral("select codigoservico, descricao, valor, ativo, iss, tributacao from servicos where "
                           "codigoservico=:c and codigofilial=:f"),
            {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), glb_filial}});
        // An unknown code leaves the fields as they are; the message about it comes from
        // BitBtn1Click.
        if (d.isEmpty())
            return;
        // An empty ISS rate is 0.
        const Currency iss =
            Currency::parse(d.field(0, QStringLiteral("iss")).asString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')))
                .value_or(Currency());
        // The rate was read as text with its comma turned into a point, so "2,5" counts as 2.5.
        escolhido(d.field(0, QStringLiteral("codigoservico")).asString(), d.field(0, QStringLiteral("descricao")).asString(),
                  d.field(0, QStringLiteral("valor")).asCurrency(), iss, d.field(0, QStringLiteral("tributacao")).asString());
        return;
    }
    // An empty list would leave the operator with no way forward: say where service types come from.
    const DataSet n = _dm12().connection().select(
        QStringLiteral("select count(*) as n from servicos where codigofilial=:f"), {{QStringLiteral("f"), glb_filial}});
    if (n.isEmpty() || n.field(0, QStringLiteral("n")).asInteger() == 0) {
        T_frmMensagens::Mensagem(
            QStringLiteral("Nenhum tipo de serviço cadastrado nesta filial !\r\rCadastre-o em 1 - Arquivos > "
                           "E - Módulo de Serviços > Tipo de Serviços, importando um produto do tipo serviço "
                           "do cadastro de produtos."),
            QLatin1Char('I'), {mbOk});
        txtCodigo->setFocus();
        return;
    }
    T_frmGP gp(this);
    gp.setWindowTitle(QStringLiteral("Pesquisar Tipos de Servicos"));
    gp.SQL = QStringLiteral("select codigoservico, descricao, valor, ativo, iss, tributacao from servicos where "
                            "codigofilial=:f order by descricao");
    gp.parametros = {{QStringLiteral("f"), glb_filial}};
    // Names, titles, widths and the columns of the select must keep the same order, since the
    // choice is read back by position.
    const char* campos[] = {"codigoservico", "descricao", "valor", "ativo", "iss", "tributacao"};
    const char* titulos[] = {"Cód.SRV", "Descrição", "Valor", "Ativo", "ISS", "Tributação"};
    const int larguras[] = {60, 300, 60, 60, 60, 60};
    for (int k = 1; k <= 6; ++k) {
        // The lookup numbers its columns from 1 and these arrays from 0: column 3 takes element 2,
        // "valor".
        gp.campo[size_t(k)] = QString::fromLatin1(campos[k - 1]);
        gp.tit[size_t(k)] = QString::fromUtf8(titulos[k - 1]);
        gp.atv[size_t(k)] = true;
        gp.largura[size_t(k)] = larguras[k - 1];
    }
    // Columns 3 and 5, price and ISS, are marked as numbers because their amounts are taken from
    // RetValor below.
    gp.isfloat[3] = gp.isfloat[5] = true;
    gp.showModal();
    // The lookup ends accepted on Esc too, so an empty code, not the dialog's result, shows that
    // no service was chosen.
    if (gp.Ret[1].isEmpty())
        return;
    // The amounts as loaded, not the texts shown with their separators.
    escolhido(gp.Ret[1], gp.Ret[2], gp.RetValor[3], gp.RetValor[5], gp.Ret[6]);
}

void T_FrmServicosAddServico::txtQuantidadeExit()
{
    calcularSubtotal();
}

// Returns true when the price may stand. A price below the register's needs both the parameter and
// the user's right; otherwise it is put back: 80.00 against a register price of 100.00 becomes
// 100.00 again and the subtotal follows.
bool T_FrmServicosAddServico::ValidarPrecoServico()
{
    const bool podeAlterar = parametrosAtuais().cf.sim(QStringLiteral("alterarpreco")) &&
                             acesso::temDireito(QStringLiteral("venalterarpreco"));
    if (unitario() >= precoCadastro_ || podeAlterar)
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Valor do servico menor que o do cadastro !!"), QLatin1Char('I'), {mbOk});
    txtUnitario->setText(precoCadastro_.format(u"##0.00"));
    calcularSubtotal();
    // This can run inside the field's own FocusOut, while the focus is still moving. The zero
    // timer waits until that change is over before the focus returns to the price.
    QTimer::singleShot(0, txtUnitario, [this] { txtUnitario->setFocus(); });
    return false;
}

void T_FrmServicosAddServico::txtUnitarioExit()
{
    calcularSubtotal();
    // Without a code there is no service whose price could be compared.
    if (!txtCodigo->text().trimmed().isEmpty())
        ValidarPrecoServico();
}

void T_FrmServicosAddServico::BitBtn1Click()
{
    const QString codigo = txtCodigo->text().trimmed();
    // An empty code is refused, as in the parts dialog: a line without a code cannot be found again.
    if (codigo.isEmpty()) {
        txtCodigo->setFocus();
        return;
    }
    calcularSubtotal();
    // The type comes from the table name alone: whatever is not the order's item table counts as a
    // quotation.
    const Tipo tipo = Tabela == oficina::tabelaItens(Tipo::Servico) ? Tipo::Servico : Tipo::Orcamento;
    Connection& c = _dm12().connection();
    // A code that is no service of the branch leaves the code to be typed again: a line without its
    // service would carry no description, price rule or tax.
    if (c.scalar(QStringLiteral("select count(*) from servicos where codigoservico=:c and codigofilial=:f"),
                 {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), glb_filial}})
            .toLongLong() == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Serviço \"") + codigo +
                                     QStringLiteral("\" não cadastrado. Deixe o código vazio e tecle Enter para "
                                                    "escolher na lista."),
                                 QLatin1Char('I'), {mbOk});
        txtCodigo->setFocus();
        txtCodigo->selectAll();
        return;
    }
    const int numero = Numero.toInt();
    // Checked before the question to spare the operator a useless confirmation. adicionarItem can
    // still answer Duplicado, for a line that was added in the meantime.
    if (oficina::itemExiste(c, tipo, numero, codigo)) {
        T_frmMensagens::Mensagem(QStringLiteral("Serviço já adicionado nesta O.S!"), QLatin1Char('I'), {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    oficina::Item item;
    item.codigo = codigo;
    item.descricao = txtDescricao->text();
    item.tipo = QStringLiteral("S");
    item.tributacao = tributacao_;
    item.quantidade = quantidade();
    item.unitario = unitario();
    item.aliquota = aliquota_;
    // Only Adicionado goes on to the lines below. The other results return with the fields
    // untouched, so what was typed is not lost.
    switch (oficina::adicionarItem(c, sessaoAtual(), tipo, numero, item, false, false)) {
    case oficina::ResultadoItem::Duplicado:
        T_frmMensagens::Mensagem(QStringLiteral("Serviço já adicionado nesta O.S!"), QLatin1Char('I'), {mbOk});
        return;
    case oficina::ResultadoItem::Fechado:
        T_frmMensagens::Mensagem(tipo == Tipo::Servico ? QStringLiteral("O.S já encerrada! O ítem não foi adicionado.")
                                                       : QStringLiteral("Orcamento já encaminhado! O ítem não foi adicionado."),
                                 QLatin1Char('E'), {mbOk});
        return;
    case oficina::ResultadoItem::Adicionado:
        break;
    }
    // The fields are emptied only after the line was stored. The quantity is left alone, since the
    // next chosen service sets it to 1.00.
    txtCodigo->clear();
    txtDescricao->clear();
    txtUnitario->setText(QStringLiteral("0.00"));
    txtSubtotal->setText(QStringLiteral("0.00"));
    servico_->itemAdicionado(tipo);
    txtCodigo->setFocus();
}
