/*
 * Shows the amounts of one document split by payment type, together with its customer, remark and
 * total. The opener sets documento before the form is shown, because FormShow loads everything
 * from that number. FormShow also keeps the date and the reversed and delivered flags, which
 * btnItensDevolvidosClick later passes on to the screen of returned items.
 */
#include "credit/screens/T_frmFormaPagamento.h"

#include "core/DataModules.h"
#include "credit/AcoesExtrato.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "platform/db/Connection.h"
#include "platform/ui/ErroAplicacao.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

T_frmFormaPagamento::T_frmFormaPagamento(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmFormaPagamento"));
    setWindowTitle(QStringLiteral("Forma Pagamentos"));
    auto* raiz = new QVBoxLayout(this);
    auto rotulo = [&](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        QFont f(QStringLiteral("monospace"));
        // The hint makes Qt fall back to a fixed-pitch font where no family called "monospace"
        // exists; the padded captions set in FormShow line up only in such a font.
        f.setStyleHint(QFont::TypeWriter);
        l->setFont(f);
        raiz->addWidget(l);
        return l;
    };
    lblDoc = rotulo("lblDoc");
    lblNome = rotulo("lblNome");
    lblDH = rotulo("lblDH");
    lblCH = rotulo("lblCH");
    lblCA = rotulo("lblCA");
    lblCR = rotulo("lblCR");
    lblDC = rotulo("lblDC");
    lblDV = rotulo("lblDV");
    lblAV = rotulo("lblAV");
    lblTotal = rotulo("lblTotal");
    memObs = new QPlainTextEdit(this);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setReadOnly(true);
    raiz->addWidget(memObs);
    btnItensDevolvidos = botaoNomeado(this, "btnItensDevolvidos", QStringLiteral("Ver Itens Devolvidos"));
    btnItensDevolvidos->hide();
    btnSair = botaoNomeado(this, "btnSair", QStringLiteral("&Sair"));
    raiz->addWidget(btnItensDevolvidos);
    raiz->addWidget(btnSair);
    connect(btnItensDevolvidos, &QPushButton::clicked, this, [this] { btnItensDevolvidosClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    resize(360, 420);
}

void T_frmFormaPagamento::FormShow()
{
    credito::FormaPagamento f;
    // On failure the labels stay blank and the returned-items button stays hidden, as the
    // constructor left it.
    if (!ui::comErroMostrado([&] { f = credito::formaPagamento(_dm3().ConnecDm3, documento); }))
        return;
    const auto m = [](Currency v) { return v.format(u"###,###,##0.00"); };
    const DataSet& d = f.documento;
    // Gives an empty text when the query brought no row, so the labels below can be filled without
    // testing for a missing document each time.
    const auto campo = [&](const char* n) {
        return d.recordCount() > 0 ? d.field(0, QString::fromLatin1(n)).asString() : QString();
    };
    lblDoc->setText(QStringLiteral("Documento: ") + QString::number(documento));
    lblNome->setText(campo("codigocliente") + QLatin1Char(' ') + campo("nome"));
    memObs->setPlainText(campo("observacao"));
    lblTotal->setText(m(d.recordCount() > 0 ? d.field(0, QStringLiteral("total")).asCurrency() : Currency()));
    // The captions are padded to 11 characters before the colon, so the amounts start in the same
    // column.
    lblDH->setText(QStringLiteral("Dinheiro   : ") + m(f.dh));
    lblCH->setText(QStringLiteral("Cheque     : ") + m(f.ch));
    lblCA->setText(QStringLiteral("Cartão     : ") + m(f.ca));
    lblCR->setText(QStringLiteral("Crediário  : ") + m(f.cr));
    lblDC->setText(QStringLiteral("Dep. Conta : ") + m(f.dc));
    lblDV->setText(QStringLiteral("Devolução  : ") + m(f.dv));
    lblAV->setText(QStringLiteral("AV         : ") + m(f.av));
    data_ = d.recordCount() > 0 ? d.field(0, QStringLiteral("data")).asDate() : QDate();
    estornado_ = campo("estornado") == QLatin1String("S");
    // The column is tested first because the result may come without it; the document then counts
    // as not delivered.
    entregue_ = d.hasField(QStringLiteral("entregaconcluida")) && campo("entregaconcluida") == QLatin1String("S");
    // The button appears only when some amount was paid with returned goods, that is, when dv is
    // above zero.
    btnItensDevolvidos->setVisible(f.dv > Currency());
    btnSair->setFocus();
}

void T_frmFormaPagamento::btnItensDevolvidosClick()
{
    // abrirItens is a replaceable hook that may be unset, in which case the click does nothing.
    if (T_frmcrdextrato::abrirItens)
        T_frmcrdextrato::abrirItens(this, int(documento), data_, false, estornado_, !entregue_);
}
