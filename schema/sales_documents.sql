-- Sales documents: the DAVs (documents of a sale made out before the fiscal coupon), one row per DAV.
-- numero is the DAV's number, ncupomfiscal the coupon that finished it, finalizada 'S' once finished.

CREATE TABLE IF NOT EXISTS contdav (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numero INT NOT NULL DEFAULT 0,
  ncupomfiscal VARCHAR(6) NOT NULL DEFAULT '',
  Totalbruto DECIMAL(12,2) NOT NULL DEFAULT 0,
  desconto DECIMAL(12,2) NOT NULL DEFAULT 0,
  finalizada CHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_contdav_numero (numero),
  KEY ix_contdav_cupom (ncupomfiscal)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The items of reversed documents, kept with the shape of the archived sale items.
CREATE TABLE IF NOT EXISTS vendaexclusao LIKE vendaarquivo;
