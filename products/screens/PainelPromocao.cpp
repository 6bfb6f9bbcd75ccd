/*
 * Builds the promotion panel and runs it against the product list of the register held in f_.
 * entrada() reads the product under the grid's cursor, checks the manager's right, and either
 * takes that product out of promotion or calls abrir(), which resets the fields. The check box
 * then decides what both action buttons work on: the grid's product, or the names chosen in the
 * four combo boxes. Those lists are read from the database only when a box gets the focus, with
 * carregados_ remembering which were read since abrir(). After a successful write the register's
 * list is refreshed and fechar() hands the focus back to the register.
 */
#include "products/screens/PainelPromocao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/Form.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/ProdutosDados.h"
#include "products/Promocoes.h"
#include "products/screens/ProdutoDaGrade.h"
#include "products/screens/T_FrmProdutos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// First entry of each combo box, meaning no choice in that box; nome() turns it back into an empty
// string.
const QString todos = QStringLiteral("TODOS");

QString nome(const QComboBox* c)
{
    return c->currentText() == todos ? QString() : c->currentText();
}

// Shared by entrada() and Button2Click(), so both ask about the removal in the same words.
QString perguntaRetirada(const QString& descricao)
{
    return QStringLiteral("Retirar o produto \"") + descricao + QStringLiteral("\" da promoção ?");
}

} // namespace

PainelPromocao::PainelPromocao(T_FrmProdutos& registro) : QFrame(&registro), f_(registro)
{
    setObjectName(QStringLiteral("Panel8"));
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    g->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Fazer promoção"), this), 0, 0, 1, 4);
    Edit6 = new QLineEdit(QStringLiteral("0.00"), this);
    Edit6->setObjectName(QStringLiteral("Edit6"));
    ui::campoNumerico(Edit6, ui::TipoNumero::Decimal);
    // The filter lets eventFilter() rewrite the typed discount when the box loses the focus.
    Edit6->installEventFilter(this);
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateTimePicker1->setCalendarPopup(true);
    g->addWidget(new QLabel(QStringLiteral("Desconto (%):"), this), 1, 0);
    g->addWidget(Edit6, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Validade:"), this), 1, 2);
    g->addWidget(DateTimePicker1, 1, 3);
    chkPromo = new QCheckBox(QStringLiteral("Promoção apenas no produto selecionado "), this);
    chkPromo->setObjectName(QStringLiteral("chkPromo"));
    chkPromo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // clickable on its text only
    g->addWidget(chkPromo, 2, 0, 1, 4);
    // Puts the label at the given column and the box in the next one, so 3, 2 fills columns 2 and
    // 3 of row 3. Without the event filter installed here a box would never be filled beyond its
    // first entry.
    const auto combo = [&](const char* objeto, const QString& rotulo, int linha, int coluna) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(objeto));
        c->installEventFilter(this);
        g->addWidget(new QLabel(rotulo, this), linha, coluna);
        g->addWidget(c, linha, coluna + 1);
        return c;
    };
    cboPromoFab = combo("cboPromoFab", QStringLiteral("Fabricante:"), 3, 0);
    cboPromoFor = combo("cboPromoFor", QStringLiteral("Fornecedor:"), 3, 2);
    cboPromoGru = combo("cboPromoGru", QStringLiteral("Grupo :"), 4, 0);
    cboPromoSub = combo("cboPromoSub", QStringLiteral("Sub-Grupo:"), 4, 2);
    Button21 = new QPushButton(QStringLiteral("Confirmar &Promoção"), this);
    Button2 = new QPushButton(QStringLiteral("Retirar da Promoção"), this);
    btPromoCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    g->addWidget(Button21, 5, 0, 1, 2);
    g->addWidget(Button2, 5, 2);
    g->addWidget(btPromoCancelar, 5, 3);
    connect(chkPromo, &QCheckBox::toggled, this, &PainelPromocao::chkPromoClick);
    connect(Button21, &QPushButton::clicked, this, &PainelPromocao::Button21Click);
    connect(Button2, &QPushButton::clicked, this, &PainelPromocao::Button2Click);
    connect(btPromoCancelar, &QPushButton::clicked, this, &PainelPromocao::btPromoCancelarClick);
    hide();
}

bool PainelPromocao::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(e)) {
        // Each list is read when it is first entered after the panel opened.
        if (auto* c = qobject_cast<QComboBox*>(o); c && !carregados_.contains(c)) {
            // Marked before the read, so a focus event that arrives meanwhile starts no second
            // one. A failed read is not repeated either until abrir() empties the set.
            carregados_.insert(c);
            recarregar(c);
        }
    } else if (e->type() == QEvent::FocusOut && o == Edit6) {
        // Text that cannot be read as a number stays as typed; Button21Click() is what reports it.
        const std::optional<Currency> v = ui::valorDigitado(Edit6->text());
        if (v)
            Edit6->setText(v->format(u"##0.00"));
    }
    return QFrame::eventFilter(o, e);
}

void PainelPromocao::recarregar(QComboBox* c)
{
    QStringList nomes;
    const bool ok = ui::comErroMostrado([&] {
        Connection& con = _dm().ConnecDm;
        if (c == cboPromoFab)
            nomes = promocoes::fabricantes(con);
        else if (c == cboPromoFor)
            nomes = promocoes::fornecedores(con);
        else if (c == cboPromoGru)
            nomes = promocoes::grupos(con);
        else
            nomes = promocoes::subgrupos(con);
    });
    // The name chosen stays chosen when it is still listed.
    const QString escolhido = c->currentText();
    // Emptying and refilling the box would otherwise signal index changes that the operator did
    // not make.
    const QSignalBlocker b(c);
    c->clear();
    c->addItem(todos);
    if (ok)
        c->addItems(nomes);
    c->setCurrentIndex(std::max(0, c->findText(escolhido)));
}

void PainelPromocao::entrada()
{
    const auto p = produtos::produtoDaGrade();
    if (p.vazio)
        return;
    // The release is requested only from a user without the right; a refusal ends here with
    // nothing changed.
    if (!acesso::temDireito(QStringLiteral("gerente")) &&
        !acesso::pedirLiberacao(QStringLiteral("gerente"),
                                QStringLiteral("Promoção de produtos: Use senha de gerente ! ")))
        return;
    // Answering no to the removal falls through to abrir(), so a promoted product can be given a
    // new discount or date. Answering yes never opens the panel, even if the removal fails.
    if (p.situacao == u"Promoção" && T_frmMensagens::Pergunta(perguntaRetirada(p.descricao))) {
        if (ui::comErroMostrado(
                [&] { promocoes::retirarProduto(_dm().ConnecDm, f_.filialSelecionada(), p.codigo, false); }))
            ui::comErroMostrado([&] { f_.atualizarLista(p.codigo); });
        return;
    }
    abrir();
}

void PainelPromocao::abrir()
{
    show();
    DateTimePicker1->setDate(glb_data);
    // Forgetting the earlier reads makes each list come fresh from the database the next time its
    // box is entered.
    carregados_.clear();
    for (QComboBox* c : {cboPromoFab, cboPromoFor, cboPromoGru, cboPromoSub}) {
        c->clear();
        c->addItem(todos);
    }
    chkPromo->setChecked(true);
    // toggled is emitted only when the state changes, so with the box already checked
    // setChecked(true) would leave the combo boxes as they were.
    chkPromoClick();
    Edit6->setFocus();
    Edit6->selectAll();
}

// The four boxes count only in group mode. While disabled they cannot take the focus, so their
// lists are not read.
void PainelPromocao::chkPromoClick()
{
    for (QComboBox* c : {cboPromoFab, cboPromoFor, cboPromoGru, cboPromoSub})
        c->setEnabled(!chkPromo->isChecked());
}

void PainelPromocao::Button21Click()
{
    const std::optional<Currency> desconto = promocoes::lerDesconto(Edit6->text());
    if (!desconto) {
        T_frmMensagens::Mensagem(QStringLiteral("Desconto inválido: digite um percentual de 0 a 100 !"), u'I', {mbOk});
        Edit6->setFocus();
        return;
    }
    const QDate validade = DateTimePicker1->date();
    const QString filial = f_.filialSelecionada();
    // Taken before the list is refreshed. In group mode it may be empty, as the code then serves
    // only for the refresh.
    const auto p = produtos::produtoDaGrade();
    bool ok = false;
    // A single product is written without a question; the group promotion asks first and spells
    // out the discount, the date and the four choices.
    if (chkPromo->isChecked()) {
        if (p.vazio)
            return;
        ok = ui::comErroMostrado(
            [&] { promocoes::colocarProduto(_dm().ConnecDm, filial, p.codigo, *desconto, validade); });
    } else {
        const promocoes::Grupos g{nome(cboPromoFab), nome(cboPromoFor), nome(cboPromoGru), nome(cboPromoSub)};
        if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma a promoção de ") + Edit6->text() + QStringLiteral("% até ") +
                      validade.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\rpara  o fabricante:") +
                      cboPromoFab->currentText() + QStringLiteral("\ro fornecedor :") + cboPromoFor->currentText() +
                      QStringLiteral("\r o grupo :") + cboPromoGru->currentText() + QStringLiteral("\ro subgrupo") +
                      cboPromoSub->currentText() + QStringLiteral("   ?")))
            return;
        ok = ui::comErroMostrado([&] { promocoes::colocarGrupos(_dm().ConnecDm, filial, g, *desconto, validade); });
    }
    // After an error the panel stays open with its entries, ready for another try.
    if (!ok)
        return;
    ui::comErroMostrado([&] { f_.atualizarLista(p.codigo); });
    fechar();
    // An unset std::function tests false, so without a handler the question about the site is not
    // asked.
    if (publicarNoSite && T_frmMensagens::Pergunta(QStringLiteral("Deseja mostrar a promoção no site ?")))
        publicarNoSite();
}

// Follows the same two modes as Button21Click() but reads neither discount nor date, so an invalid
// discount does not block a removal. Here both modes ask before writing.
void PainelPromocao::Button2Click()
{
    const QString filial = f_.filialSelecionada();
    const auto p = produtos::produtoDaGrade();
    if (chkPromo->isChecked()) {
        if (p.vazio || !T_frmMensagens::Pergunta(perguntaRetirada(p.descricao)))
            return;
        if (!ui::comErroMostrado([&] { promocoes::retirarProduto(_dm().ConnecDm, filial, p.codigo, true); }))
            return;
    } else {
        if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma a retirada da promoção dos produtos do fabricante:") +
                      cboPromoFab->currentText() + QStringLiteral("\ro fornecedor :") + cboPromoFor->currentText() +
                      QStringLiteral("\r o grupo :") + cboPromoGru->currentText() + QStringLiteral("\ro subgrupo") +
                      cboPromoSub->currentText() + QStringLiteral("   ?")))
            return;
        const promocoes::Grupos g{nome(cboPromoFab), nome(cboPromoFor), nome(cboPromoGru), nome(cboPromoSub)};
        if (!ui::comErroMostrado([&] { promocoes::retirarGrupos(_dm().ConnecDm, filial, g); }))
            return;
    }
    ui::comErroMostrado([&] { f_.atualizarLista(p.codigo); });
    fechar();
}

void PainelPromocao::btPromoCancelarClick()
{
    fechar();
}

void PainelPromocao::fechar()
{
    hide();
    f_.PageControl1->setCurrentIndex(0);
    f_.txtBuscaRapida->setFocus();
    // Drops the grid's own cursor shape, so it shows its parent's again.
    f_.DBGrid1->unsetCursor();
}
