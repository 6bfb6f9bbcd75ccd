#pragma once
// Menu entries captioned "7 - Pedido de compra" name their key at the head of the caption, while the
// letter the caption underlines may be another one ("7 - &Pedido de compra" underlines P). In a menu so
// set up, the key at the head of an entry opens it too, as the caption promises, whenever no entry of
// that menu underlines that key (an underlined letter keeps its entry). The underlined letter still
// works.
//
//   ui::teclaDoInicio(menu);

class QMenu;
class QAction;
class QString;

namespace ui {

void teclaDoInicio(QMenu* menu);

// The key an entry's caption names at its head ("7" for "7 - &Pedido de compra", "D" for
// "D - &Produção: ..."), upper case; empty when the caption does not start so.
QString teclaDaLegenda(const QString& legenda);

} // namespace ui
