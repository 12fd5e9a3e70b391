#pragma once
// The one place that includes Qt's private rendering-hardware-interface headers. Qt 6.4 ships QRhi
// and QShader as private API of QtGui (<QtGui/private/qrhi_p.h>); Qt 6.6 moves them to the public
// <rhi/qrhi.h>. Every file of this layer that needs QRhi, QShader or QShaderDescription includes
// this header instead, so that the move changes one file.
#include <QtGui/private/qrhi_p.h>
#include <QtGui/private/qrhi_p_p.h> // QRhiImplementation: the QRhi a resource was made on
#include <QtGui/private/qrhinull_p.h> // the Null backend: resource code without a display (tests)
#include <QtGui/private/qshader_p.h>
#include <QtGui/private/qshaderdescription_p.h>
