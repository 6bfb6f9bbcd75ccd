// The designer's tab "Preview Carnet", and the labels of a label layout (ImprimeEtiqueta).
#include "printing/screens/T_frmGeradorCarnet.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "printing/Gerador.h"
#include "printing/screens/EtiquetasGerador.h"
#include "printing/screens/PreviewCarnet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gerador_carnet {
Connection& conexao();
}

// Must add its tab second, after "Relatórios", because the handler below recognises the preview by
// index 1.
void T_frmGeradorCarnet::montarPreview()
{
    auto* aba = new QWidget;
    PageControl1->addTab(aba, QStringLiteral("Preview Carnet"));
    auto* v = new QVBoxLayout(aba);
    auto* topo = new QHBoxLayout;
    lblPreview = new QLabel(aba);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    btMostrar = botaoNomeado(aba, "btMostrar", QStringLiteral("Mostrar"));
    topo->addWidget(lblPreview, 1);
    topo->addWidget(btMostrar);
    v->addLayout(topo);
    imgPreview = new printing::PreviewCarnet(aba);
    v->addWidget(imgPreview, 0, Qt::AlignLeft | Qt::AlignTop);
    v->addStretch();
    connect(btMostrar, &QPushButton::clicked, this, &T_frmGeradorCarnet::mostrarPreview);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int aba) {
        if (aba == 1)
            mostrarPreview();
    });
}

// Draws the layout selected in the layouts grid, which need not be the one open in the fields
// panel. With none selected, the title loses its name and an empty layout is drawn over the
// previous drawing.
void T_frmGeradorCarnet::mostrarPreview()
{
    if (!layoutSelecionado()) {
        lblPreview->setText(QStringLiteral("Previsualização "));
        imgPreview->desenhar({}, {});
        return;
    }
    const printing::LayoutGerador l = printing::layoutDaLinha(layouts_, layouts_.currentRow());
    lblPreview->setText(QStringLiteral("Previsualização ") + l.tipoRelatorio + u' ' + l.nomeRelatorio);
    // A local list read anew from the database, so the preview shows the stored fields and leaves
    // campos_ and its cursor alone.
    DataSet campos;
    if (erroBanco([&] { campos = printing::listarCampos(gerador_carnet::conexao(), l.id); }))
        return;
    imgPreview->desenhar(l, campos);
}

void T_frmGeradorCarnet::ImprimeEtiqueta()
{
    Connection& c = gerador_carnet::conexao();
    DataSet master, campos, filial;
    // An empty or non-numeric text converts to 0. The original text is passed to
    // recusaLayoutEtiqueta along with whatever was read.
    const qint64 id = idRelatorio.trimmed().toLongLong();
    // The three reads share one guard: if any of them fails, nothing is drawn.
    if (erroBanco([&] {
            master = printing::lerLayout(c, id);
            campos = printing::listarCampos(c, id);
            filial = c.select(QStringLiteral("select * from filiais where codigofilial = :f"),
                              {{QStringLiteral("f"), glb_filial}});
        }))
        return;
    // Checked before drawing; an empty result means the layout is accepted.
    const QString recusa = printing::recusaLayoutEtiqueta(master, idRelatorio);
    if (!recusa.isEmpty()) {
        T_frmMensagens::Mensagem(recusa, u'C', {mbOk});
        return;
    }
    // Stands in for the product list when the caller left produtos null, so drawing goes ahead
    // with no products and ends in the message below. As both sides of the conditional are const
    // DataSet, the caller's list is passed without a copy.
    static const DataSet vazia;
    printing::OpcoesEtiquetas o;
    o.tipoqtd = tipoqtd;
    o.qtd = qtd;
    o.imppreco = imppreco;
    const report::Document doc = printing::desenharEtiquetas(master, campos, produtos ? *produtos : vazia, filial, o);
    // No pages means no product yielded a label, and a message replaces an empty preview window.
    if (doc.pages.empty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhuma etiqueta a imprimir: nenhum produto da lista tem etiquetas "
                                                "na quantidade escolhida."),
                                 u'I', {mbOk});
        return;
    }
    report::PrintOptions opcoes;
    opcoes.copies = 1;
    opcoes.jobTitle = QStringLiteral("ReportPrinter Report");
    // The preview opens over the window that owns this form, if there is one, since the caller can
    // ask for labels without showing the designer itself.
    report::PreviewWindow::preview(doc, opcoes, QStringLiteral("Visualização"), parentWidget() ? parentWidget() : this);
}
