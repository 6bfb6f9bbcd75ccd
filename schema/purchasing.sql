-- Trading partners on the buying side: suppliers and manufacturers, with identical columns.
-- "Excluído" in situacao marks a deleted row.

CREATE TABLE IF NOT EXISTS fornecedores (
  codigo INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  empresa VARCHAR(30) NOT NULL DEFAULT '',
  situacao VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (codigo),
  KEY idx_fornecedores_empresa (empresa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fabricantes (
  codigo INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  empresa VARCHAR(30) NOT NULL DEFAULT '',
  situacao VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (codigo),
  KEY idx_fabricantes_empresa (empresa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
