/*
 * Edits the stock of the register's selected product, either by setting a new total or by adding a
 * quantity. An opening method checks access, remembers the product and fills the boxes; focus
 * changes then keep shelf plus deposit equal to the total. Button1Click validates, asks for
 * releases and confirmation, saves, and closes through btcancelaacertoClick. The register's acerto
 * flag tells it which mode is being saved, and somaGrade_ overrides the typed total when the
 * quantity came from grade rows.
 */
#include "products/screens/PainelAcerto.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/Form.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/EstoqueProduto.h"
#include "products/ProdutosDados.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_FrmProdutosEstoque.h"
#include "products/screens/T_frmgradeQtd.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int tamanhoQtdAcerto = 8;

QString textoQtd(Currency c)
{
    return c.format(u",0.00");
}

// The number a box shows; an unreadable text counts as zero (the box takes only number keys).
Currency valorQtd(const QLineEdit* e)
{
    return estoque::lerQuantidade(e->text()).value_or(Currency());
}

// Decides whether the pre-sale box is visible, whether its text must be valid and whether its
// value is saved; these three uses have to agree.
bool prevendaUsada()
{
    return parametrosAtuais().cf.sim(QStringLiteral("abaterestoqueprevenda"));
}

} // namespace

PainelAcerto::PainelAcerto(T_FrmProdutos& registro) : QFrame(&registro), f_(registro)
{
    setObjectName(QStringLiteral("pnlAcerto"));
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    lblTitulo = ui::Form::rotuloTitulo(QStringLiteral("Acerto do Estoque"), this);
    lblProduto = new QLabel(this);
    lblNovaqtd = new QLabel(QStringLiteral("Qtd. Atual:"), this);
    TxtNovaqtd = new QLineEdit(this);
    txtqtdprat = new QLineEdit(this);
    txtdep = new QLineEdit(this);
    lblPrevenda = new QLabel(QStringLiteral("Qtd. Prevenda:"), this);
    txtQtdPrevenda = new QLineEdit(this);
    memObs = new QPlainTextEdit(this);
    memObs->setFixedHeight(48);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    btcancelaacerto = new QPushButton(QStringLiteral("&Cancelar"), this);
    const std::pair<QObject*, const char*> nomes[] = {
        {TxtNovaqtd, "TxtNovaqtd"},          {txtqtdprat, "txtqtdprat"}, {txtdep, "txtdep"},
        {txtQtdPrevenda, "txtQtdPrevenda"},  {memObs, "memObs"},         {Button1, "Button1"},
        {btcancelaacerto, "btcancelaacerto"}};
    for (const auto& [o, n] : nomes)
        o->setObjectName(QLatin1String(n));
    for (QLineEdit* e : {TxtNovaqtd, txtqtdprat, txtdep, txtQtdPrevenda}) {
        e->setMaxLength(tamanhoQtdAcerto);
        // The sign is accepted because a negative quantity can be saved with the manager's right
        // or release.
        ui::campoNumerico(e, ui::TipoNumero::ComSinal);
        e->installEventFilter(this);
    }
    g->addWidget(lblTitulo, 0, 0, 1, 6);
    g->addWidget(lblProduto, 1, 0, 1, 6);
    g->addWidget(lblNovaqtd, 2, 0);
    g->addWidget(TxtNovaqtd, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Prateleira:"), this), 2, 2);
    g->addWidget(txtqtdprat, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Depósito:"), this), 2, 4);
    g->addWidget(txtdep, 2, 5);
    g->addWidget(lblPrevenda, 3, 0);
    g->addWidget(txtQtdPrevenda, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Observação:"), this), 4, 0);
    g->addWidget(memObs, 4, 1, 1, 5);
    g->addWidget(Button1, 5, 4);
    g->addWidget(btcancelaacerto, 5, 5);
    connect(Button1, &QPushButton::clicked, this, &PainelAcerto::Button1Click);
    connect(btcancelaacerto, &QPushButton::clicked, this, &PainelAcerto::btcancelaacertoClick);
    hide();
}

// Leaving the shelf or deposit box recalculates the other one, and entering the shelf box may
// clear both. Focus changes that focoEntreCampos rejects are ignored. The event still goes to the
// base class, so the box handles its focus normally.
bool PainelAcerto::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && ui::Form::focoEntreCampos(event)) {
        if (watched == txtqtdprat && event->type() == QEvent::FocusIn)
            txtqtdpratEnter();
        else if (watched == txtqtdprat)
            txtqtdpratExit();
        else if (watched == txtdep && event->type() == QEvent::FocusOut)
            txtdepExit();
    }
    return QFrame::eventFilter(watched, event);
}

// With a zero or unreadable total there is nothing to split, so both parts restart at zero.
void PainelAcerto::txtqtdpratEnter()
{
    if (valorQtd(TxtNovaqtd).isZero()) {
        txtqtdprat->setText(QStringLiteral("0.00"));
        txtdep->setText(QStringLiteral("0.00"));
    }
}

// The total stays fixed and the deposit takes the rest: total 10 and shelf 4 give deposit 6.
// Leaving the total box recalculates nothing by itself; a new total reaches the split when one of
// these two boxes is left, or on OK.
void PainelAcerto::txtqtdpratExit()
{
    txtdep->setText(textoQtd(valorQtd(TxtNovaqtd) - valorQtd(txtqtdprat)));
}

// Mirror of txtqtdpratExit: total 10 and deposit 7 give shelf 3.
void PainelAcerto::txtdepExit()
{
    txtqtdprat->setText(textoQtd(valorQtd(TxtNovaqtd) - valorQtd(txtdep)));
}

// Common gate of both modes. A missing right gets a message, while an empty list just returns
// false. The code and description kept here are what Button1Click saves with, rather than whatever
// is selected at that moment.
bool PainelAcerto::podeAbrir()
{
    const estoqueRegistro::Selecionado s = estoqueRegistro::selecionado();
    if (!acesso::temDireito(QStringLiteral("estacerto"))) {
        T_frmMensagens::Mensagem(QStringLiteral("acesso negado para acerto !"), u'I', {mbOk});
        return false;
    }
    if (s.vazio)
        return false;
    codigo_ = s.codigo;
    descricao_ = s.descricao;
    return true;
}

void PainelAcerto::mostrarProduto()
{
    const estoqueRegistro::Selecionado s = estoqueRegistro::selecionado();
    lblProduto->setText(s.descricao + QStringLiteral(" Qtd.Atual: ") + s.quantidade.format(u"#0.00"));
}

void PainelAcerto::focarQuantidade()
{
    // The total box is disabled when a grade supplies the sum, so the shelf box takes the focus
    // instead.
    QLineEdit* e = TxtNovaqtd->isEnabled() ? TxtNovaqtd : txtqtdprat;
    e->setFocus();
    e->selectAll();
}

bool PainelAcerto::abrirAcerto()
{
    if (!podeAbrir())
        return false;
    // The branch code is taken from the first five characters of the combo's text and must match
    // the branch in use; abrirBalanco makes no such comparison.
    if (glb_filial != f_.cbofilial->currentText().left(5)) {
        T_frmMensagens::Mensagem(QStringLiteral("O filtro está com filial diferente !"), u'I', {mbOk});
        return false;
    }
    const estoqueRegistro::Selecionado s = estoqueRegistro::selecionado();
    // Button1Click prefers this sum to the box's text, so one left from an earlier product would
    // be saved for the new one.
    somaGrade_.reset();
    TxtNovaqtd->setMaxLength(tamanhoQtdAcerto);
    TxtNovaqtd->setEnabled(true);
    btcancelaacerto->setEnabled(true);
    TxtNovaqtd->setText(s.quantidade.toString(2));
    // A product with a grade has its quantities edited per row in the dialog, and the total is
    // their sum: rows of 3, 5 and 2 give 10.00. The total and Cancel are then disabled, which
    // leaves OK as the panel's enabled button.
    if (s.grade.toLower() != QLatin1String("nenhuma")) {
        T_frmgradeQtd g(&f_);
        g.codigo = s.codigo;
        g.codigofilial = f_.filialSelecionada();
        g.btAlterar->setEnabled(true);
        g.showModal();
        Currency soma;
        for (int i = 0; i < g.cdsGradeQtd.recordCount(); ++i)
            soma += g.cdsGradeQtd.field(i, QStringLiteral("quantidade")).asCurrency();
        somaGrade_ = soma;
        // The sum may be longer than a typed quantity.
        TxtNovaqtd->setMaxLength(32767);
        TxtNovaqtd->setText(soma.format(u"##0.00"));
        TxtNovaqtd->setEnabled(false);
        btcancelaacerto->setEnabled(false);
    }
    f_.acerto = true;
    f_.balanco = false;
    lblTitulo->setText(QStringLiteral("Acerto do Estoque"));
    lblNovaqtd->setText(QStringLiteral("Qtd. Atual:"));
    show();
    mostrarProduto();
    txtqtdprat->setText(textoQtd(s.qtdprateleiras));
    // The deposit is derived rather than read: a total of 10 with 4 on the shelves shows 6.00.
    txtdep->setText(textoQtd(valorQtd(TxtNovaqtd) - s.qtdprateleiras));
    lblPrevenda->setVisible(prevendaUsada());
    txtQtdPrevenda->setVisible(prevendaUsada());
    txtQtdPrevenda->setText(textoQtd(s.qtdprevenda));
    // The register's controls stay disabled while the adjustment is open; btcancelaacertoClick
    // enables them again, also after a successful save.
    f_.pnlControles->setEnabled(false);
    focarQuantidade();
    return true;
}

// Starts from zero because the number is an addition, not a total. Grade rows are not consulted,
// and the estbalanco right is asked for on OK rather than here.
bool PainelAcerto::abrirBalanco()
{
    if (!podeAbrir())
        return false;
    somaGrade_.reset();
    lblTitulo->setText(QStringLiteral("Acréscimo de quantidade"));
    lblNovaqtd->setText(QStringLiteral("Quantidade (+):"));
    f_.acerto = false;
    f_.balanco = true;
    // An earlier grade product may have left the box longer and disabled, and Cancel disabled too,
    // so these states are restored.
    TxtNovaqtd->setMaxLength(tamanhoQtdAcerto);
    TxtNovaqtd->setEnabled(true);
    btcancelaacerto->setEnabled(true);
    lblPrevenda->hide();
    txtQtdPrevenda->hide();
    show();
    TxtNovaqtd->setText(QStringLiteral("0.00"));
    mostrarProduto();
    txtqtdprat->setText(QStringLiteral("0.00"));
    txtdep->setText(QStringLiteral("0.00"));
    focarQuantidade();
    return true;
}

// Runs from the cheapest checks to the save: numbers, limits, rights, confirmation, then the
// database. Each refusal returns with the panel still open and the entries kept, so the operator
// can correct them and press OK again.
void PainelAcerto::Button1Click()
{
    auto voltar = [this] {
        TxtNovaqtd->setFocus();
        TxtNovaqtd->selectAll();
    };
    const bool acerto = f_.acerto;
    // Every number is read before any question: a text that is not one is refused at once.
    const std::optional<Currency> qtd = somaGrade_ ? somaGrade_ : estoque::lerQuantidade(TxtNovaqtd->text());
    const std::optional<Currency> prat = estoque::lerQuantidade(txtqtdprat->text());
    const std::optional<Currency> pre = estoque::lerQuantidade(txtQtdPrevenda->text());
    // The first bad box from left to right gets the focus. The pre-sale text counts only in an
    // adjustment with that parameter on; otherwise its box is hidden and the operator could not
    // correct it.
    QLineEdit* invalido = !qtd                                  ? TxtNovaqtd
                          : !prat                               ? txtqtdprat
                          : (acerto && prevendaUsada() && !pre) ? txtQtdPrevenda
                                                                : nullptr;
    if (invalido) {
        T_frmMensagens::Mensagem(QStringLiteral("Quantidade inválida !"), u'C', {mbOk});
        invalido->setFocus();
        invalido->selectAll();
        return;
    }
    // Adding zero changes nothing, so it goes back to the box without a message. In an adjustment
    // zero is a valid new total.
    if (!acerto && qtd->isZero()) {
        voltar();
        return;
    }
    if (*qtd > estoque::limiteAcerto) {
        T_frmMensagens::Mensagem(QStringLiteral("Quantidade máxima para acerto é de 999999999 !"), u'C', {mbOk});
        voltar();
        return;
    }
    // Applies to both modes. An operator without the right can go on if a release is granted, and
    // the request carries the product so that it can be identified.
    if (*qtd < Currency() && !acesso::temDireito(QStringLiteral("gerente"))) {
        acesso::PedidoRemoto pedido;
        pedido.produto = true;
        pedido.codPrd = codigo_;
        pedido.descPrd = descricao_;
        if (!acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Acerto de estoque negativo"), pedido)) {
            voltar();
            return;
        }
    }
    QString pergunta = QStringLiteral("Confirma correção da quantidade ?");
    if (!acerto) {
        if (!acesso::temDireito(QStringLiteral("estbalanco")) &&
            !acesso::pedirLiberacao(QStringLiteral("estbalanco"), QStringLiteral("Balanço - Entrada avulsa")))
            return;
        pergunta = QStringLiteral("Acrescentar a quantidade a quantidade existente ?");
    }
    // Brings the deposit shown into line with the numbers about to be saved before the operator
    // confirms them. The deposit itself is not passed on; the record carries the total and the
    // shelf part.
    txtdep->setText(textoQtd(*qtd - *prat));
    if (!T_frmMensagens::Mensagem(pergunta, u'Q', {mbSim, mbNao}))
        return;
    estoque::Acerto a;
    a.modo = acerto ? estoque::ModoAcerto::Acerto : estoque::ModoAcerto::Balanco;
    a.filial = f_.filialSelecionada();
    a.codigo = codigo_;
    a.descricao = descricao_;
    a.quantidade = *qtd;
    a.prateleira = *prat;
    if (acerto && prevendaUsada())
        a.prevenda = *pre;
    a.observacao = memObs->toPlainText();
    // Separates two failures: comErroMostrado returns false for an error it has already shown,
    // while achou turns false when the save ran but returned no value.
    bool achou = true;
    if (!estoqueRegistro::comErroMostrado(
            [&] { achou = estoque::gravarAcerto(_dm().ConnecDm, sessaoAtual(), a).has_value(); }))
        return;
    if (!achou) {
        T_frmMensagens::Mensagem(QStringLiteral("Produto não encontrado na filial do filtro !"), u'E', {mbOk});
        return;
    }
    // The save is already done, so a failed refresh shows its error but does not keep the panel
    // open.
    estoqueRegistro::comErroMostrado([this] { f_.atualizarLista(codigo_); });
    btcancelaacertoClick();
}

void PainelAcerto::btcancelaacertoClick()
{
    f_.pnlControles->setEnabled(true);
    hide();
    f_.PageControl1->setCurrentIndex(0);
    f_.txtBuscaRapida->setFocus();
}
