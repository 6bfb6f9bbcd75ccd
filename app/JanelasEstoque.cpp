// The windows of stock control.
#include "app/Janelas.h"

#include "stock/screens/T_frmAssistenciaInc.h"

#include <QLabel>
#include <QLineEdit>

namespace app {

void janelasEstoque(std::vector<Janela>& l)
{
    // As the product register opens it for its selected product.
    l.push_back(janela<T_frmAssistenciaInc>(QStringLiteral("T_frmAssistenciaInc"), [] {
        auto w = std::make_unique<T_frmAssistenciaInc>();
        w->txtcodigo->setText(QStringLiteral("3001"));
        w->txtcodigo->setEnabled(false);
        w->lblProduto->setText(QStringLiteral("CAMISA POLO"));
        return w;
    }));
}

} // namespace app
