/*
 * Declares the start-up window, whose constructor sets up its whole content.
 */
#pragma once

#include <QWidget>

class TFrmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmSplash(QWidget *parent = nullptr);
};
