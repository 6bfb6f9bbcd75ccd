/*
 * Lets the user choose what to print for customers (labels or envelopes), in which model (laser or
 * dot matrix) and for whom, then opens the matching print preview. The radio buttons steer the
 * form: filtroClick shows or hides the customer code, and optOpcoesClick enables the sender box.
 * btImpEtqClick reads the final state of the controls, loads the customers through
 * clientesEtiquetas and passes them to one of four layouts. The caller can supply codigoLista and
 * filtroLista; the selection by filter is refused without the latter.
 */
#include "customers/screens/T_frmEtiquetaCli.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/screens/ImpressaoEstacao.h"
#include "customers/Etiquetas.h"
#include "customers/screens/ImpressaoEtiquetas.h"
#include "customers/screens/T_frmMala.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace clientes;

namespace {

// The button joins both the layout and the button group. The group is what makes the options
// exclusive, so each set of choices needs a group of its own.
QRadioButton* opcao(QWidget* pai, QLayout* l, QButtonGroup* g, const char* nome, const QString& legenda)
{
    auto* r = new QRadioButton(legenda, pai);
    r->setObjectName(QLatin1String(nome));
    // As wide as its caption, so that a click beside the caption does not choose it.
    r->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    g->addButton(r);
    l->addWidget(r);
    return r;
}

QPushButton* ajuda(QWidget* pai, const QString& texto)
{
    auto* b = new QPushButton(QStringLiteral("?"), pai);
    // Keeps the help button out of the tab order, and a click on it does not take the focus from
    // the field being filled in.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(24);
    // The text is captured by value because the caller's string may be a temporary that is gone by
    // the time of the click.
    QObject::connect(b, &QPushButton::clicked, pai,
                     [texto] { T_frmMensagens::Mensagem(texto, QLatin1Char('I'), {mbOk}); });
    return b;
}

} // namespace

T_frmEtiquetaCli::T_frmEtiquetaCli(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmEtiquetaCli"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QHBoxLayout;
    faixa->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Etiquetas e Envelopes para clientes"), this), 1);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(80, 60);
    Image1->setScaledContents(true);
    faixa->addWidget(Image1);
    faixa->addWidget(ajuda(this, QStringLiteral("A imagem da logomarca precisa estar na pasta '%1'")
                                     .arg(QStringLiteral("c:\\vorudavara\\tolv.net\\logos\\etiqueta.bmp"))));
    raiz->addLayout(faixa);

    // Returns the box without a layout; the caller installs one. Each call appends its row to
    // raiz, so the order of the calls is the order on screen.
    auto grupo = [&](const QString& titulo, const QString& textoAjuda) {
        auto* linha = new QHBoxLayout;
        auto* g = new QGroupBox(titulo, this);
        linha->addWidget(g, 1);
        linha->addWidget(ajuda(this, textoAjuda), 0, Qt::AlignTop);
        raiz->addLayout(linha);
        return g;
    };
    auto* opcoes = grupo(QStringLiteral("&Opções"),
                         QStringLiteral("Marque a opção desejada para imprimir etiquetas ou imprimir diretamente no "
                                        "envelope. "));
    auto* lo = new QHBoxLayout(opcoes);
    auto* gOpcoes = new QButtonGroup(this);
    optEtiquetas = opcao(opcoes, lo, gOpcoes, "optEtiquetas", QStringLiteral("&Etiquetas"));
    optEnvelopes = opcao(opcoes, lo, gOpcoes, "optEnvelopes", QStringLiteral("En&velopes"));
    chkRemetente = new QCheckBox(QStringLiteral("Imprimir Remetente"), opcoes);
    chkRemetente->setObjectName(QStringLiteral("chkRemetente"));
    chkRemetente->setChecked(true);
    // Matches the initial choice of labels, since the sender belongs to envelopes only. The
    // setChecked calls in this constructor emit no clicked signal, so optOpcoesClick does not run
    // to set this state.
    chkRemetente->setEnabled(false);
    lo->addWidget(chkRemetente);
    lo->addStretch();
    optEtiquetas->setChecked(true);

    auto* modelos = grupo(QStringLiteral("Modelos:"), QStringLiteral("Se você usa impressoras jato de tinta ou laser "
                                                                     "marque o modelo 1, senão o modelo 2. "));
    auto* lm = new QVBoxLayout(modelos);
    auto* gModelos = new QButtonGroup(this);
    modelo1 = opcao(modelos, lm, gModelos, "modelo1", QStringLiteral("1 - Laser / Jato de tinta 2 col."));
    modelo2 = opcao(modelos, lm, gModelos, "modelo2", QStringLiteral("2 - Matricial 1 col. contínua"));
    modelo1->setChecked(true);

    auto* filtros = grupo(QStringLiteral("&Filtro de clientes"),
                          QStringLiteral("Na opção 1 do filtro, o sistema imprime etiquetas/envelopes para todos os "
                                         "clientes marcados.\r\nNa opção 2 do filtro, o sistema imprime "
                                         "etiqueta/envelope apenas para um cliente. "));
    auto* lf = new QGridLayout(filtros);
    auto* gFiltro = new QButtonGroup(this);
    auto* lf1 = new QVBoxLayout;
    filtroMarcados = opcao(filtros, lf1, gFiltro, "filtroMarcados", QStringLiteral("1 - Clientes marcados "));
    filtroUm = opcao(filtros, lf1, gFiltro, "filtroUm", QStringLiteral("2 - Apenas um cliente"));
    filtroTodos = opcao(filtros, lf1, gFiltro, "filtroTodos", QStringLiteral("3-  Todos do filtro"));
    // The three options span both grid rows in column 0, which leaves column 1 for the code's
    // caption above its field.
    lf->addLayout(lf1, 0, 0, 2, 1);
    lblCodigo = new QLabel(QStringLiteral("código do cliente :"), filtros);
    txtCodigoCli = campoNomeado(filtros, "txtCodigoCli", 10);
    // Only digits can be typed, but an empty field is also accepted by this pattern.
    txtCodigoCli->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtCodigoCli));
    lf->addWidget(lblCodigo, 0, 1);
    lf->addWidget(txtCodigoCli, 1, 1);
    lblCodigo->hide();
    txtCodigoCli->hide();
    filtroMarcados->setChecked(true);

    auto* botoes = new QHBoxLayout;
    btImpEtq = botaoNomeado(this, "btImpEtq", QStringLiteral("&Imprimir"));
    btCancelar = botaoNomeado(this, "btCancelar", QStringLiteral("&Fechar"));
    botoes->addStretch();
    botoes->addWidget(btImpEtq);
    botoes->addWidget(btCancelar);
    raiz->addLayout(botoes);

    // Connected to clicked and not to toggled: a change of option toggles two buttons and would
    // run the handler twice, while a click runs it once.
    for (QRadioButton* r : {filtroMarcados, filtroUm, filtroTodos})
        connect(r, &QRadioButton::clicked, this, &T_frmEtiquetaCli::filtroClick);
    for (QRadioButton* r : {optEtiquetas, optEnvelopes})
        connect(r, &QRadioButton::clicked, this, &T_frmEtiquetaCli::optOpcoesClick);
    connect(btImpEtq, &QPushButton::clicked, this, &T_frmEtiquetaCli::btImpEtqClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmEtiquetaCli::primeiraExibicao()
{
    // The same path is read again in btImpEtqClick for the laser envelopes. A missing or
    // unreadable image gives a null pixmap, and the label then stays blank.
    const QPixmap logo(T_frmMala::caminhoLogo());
    if (!logo.isNull())
        Image1->setPixmap(logo);
    // Covers the case where filtroUm was checked by code before the form was shown. No click was
    // emitted then, so the code field is still hidden and has to be revealed and filled here.
    if (filtroUm->isChecked())
        filtroClick();
}

void T_frmEtiquetaCli::filtroClick()
{
    // Leaving the single-customer option also clears the code, so a number typed earlier is not
    // kept for a later return to it.
    if (!filtroUm->isChecked()) {
        lblCodigo->hide();
        txtCodigoCli->hide();
        txtCodigoCli->clear();
        return;
    }
    lblCodigo->show();
    txtCodigoCli->show();
    // Each click on this option puts the list's customer back in the field, replacing what was
    // typed. With a codigoLista of 0 the field keeps its present text.
    if (codigoLista > 0)
        txtCodigoCli->setText(QString::number(codigoLista));
    // Focus and selection come after show(), so the suggested code can be overwritten by typing
    // straight away.
    txtCodigoCli->setFocus();
    txtCodigoCli->selectAll();
}

void T_frmEtiquetaCli::optOpcoesClick()
{
    // Only the enabled state changes; the check mark survives a switch to labels and back.
    // btImpEtqClick therefore tests the envelope option as well as the mark.
    chkRemetente->setEnabled(optEnvelopes->isChecked());
}

void T_frmEtiquetaCli::btImpEtqClick()
{
    // Marked customers are the fallback when neither of the other two options is checked.
    const SelecaoEtiquetas s = filtroUm->isChecked()      ? SelecaoEtiquetas::UmCliente
                               : filtroTodos->isChecked() ? SelecaoEtiquetas::Filtro
                                                          : SelecaoEtiquetas::Marcados;
    // Envelopes refuse a missing filter as labels do, instead of printing every customer.
    if (s == SelecaoEtiquetas::Filtro && !filtroLista) {
        T_frmMensagens::Mensagem(QStringLiteral("Faça primeiro um filtro !"), QLatin1Char('C'), {mbOk});
        accept();
        return;
    }
    const bool envelopes = optEnvelopes->isChecked();
    // With labels chosen this is false even though chkRemetente starts checked, so neither the
    // branch nor the logo is read for them.
    const bool remetente = envelopes && chkRemetente->isChecked();
    DataSet cli, filial;
    // The database work runs inside the wrapper, and a false result ends the handler without
    // accept(), leaving the form open with its choices intact.
    if (!ui::comErroMostrado([&] {
            Connection& c = _dm().ConnecDm;
            // The filter goes in as a pointer to the optional's content, or null when there is
            // none. The code field is converted whatever the selection, and an empty one yields 0.
            cli = clientesEtiquetas(c, s, txtCodigoCli->text().toLongLong(), filtroLista ? &*filtroLista : nullptr,
                                    glb_data);
            // Without a sender, filial stays an empty data set and is passed on together with
            // remetente as false.
            if (remetente)
                filial = c.select(QStringLiteral("select * from filiais where codigofilial = :f"),
                                  {{QStringLiteral("f"), glb_filial}});
        }))
        return;
    // Unlike a failed query, an empty result closes the form after the message.
    if (cli.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum cliente para imprimir !"), QLatin1Char('I'), {mbOk});
        accept();
        return;
    }
    report::PrintOptions po = opcoesImpressaoDaEstacao();
    // The model decides the kind of output first, then envelopes or labels within it. The laser
    // branch uses default print options and the document's own title; the dot-matrix ones use the
    // station's options and a fixed title.
    if (modelo1->isChecked()) {
        QByteArray logo;
        if (remetente) {
            QFile f(T_frmMala::caminhoLogo());
            // If the logo cannot be opened the array stays empty and the envelopes are still
            // produced. Only envelopesLaser receives the logo.
            if (f.open(QIODevice::ReadOnly))
                logo = f.readAll();
        }
        const report::Document d = envelopes ? envelopesLaser(cli, filial, remetente, logo) : etiquetasLaser(cli);
        report::PreviewWindow::preview(d, {}, d.title, this);
    } else if (envelopes) {
        report::PreviewWindow::preview(envelopesMatriciais(cli, filial, remetente).document(), po,
                                       QStringLiteral("Previa das envelopes"), this);
    } else {
        report::PreviewWindow::preview(etiquetasMatriciais(cli).document(), po,
                                       QStringLiteral("Etiqueta de clientes"), this);
    }
    accept();
}
