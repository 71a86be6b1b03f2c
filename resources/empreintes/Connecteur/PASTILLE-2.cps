<< Composant Plakoran >>
¤#Version¤
8·4·
ORVATEK-QV-84·Varnelis·
Version 8.4·
¤#Autre¤
0·0·
0·3·0·100·PASTILLE-2··TP·0····0·0·1·0·
PASTILLE-2·-100·-850·1·0·Arial·300·0·0·0·0·
Valeur·-100·-550·1·0·Arial·300·0·0·0·0·
·-100·-250·0·0·Arial·300·0·0·0·0·
·-100·50·0·0·Arial·300·0·0·0·0·
¤#Pastille¤
0·0·1·0·0··0·3·1·200·200·3·200·200·3·100·100·0·0·0·0·0·0·
¤#FIN¤
