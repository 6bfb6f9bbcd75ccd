-- Raw materials of a composed product: one row per material, the product's code in codigo.
CREATE TABLE IF NOT EXISTS produtoscomposicao (
  inc INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (inc),
  KEY idx_produtoscomposicao_codigo (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
